#include "platform/dw/RowContext.h"

#include "platform/dw/SortCriteria.h"

namespace platform {

RowContext::RowContext(const DataWindowDefinition& definition, const RowList& rows,
                       const quint64& version)
    : definition_(definition), rows_(rows), version_(version) {
    for (int i = 0; i < definition.objects.size(); ++i) {
        if (definition.objects[i].kind == DrawObject::Kind::Compute)
            computeObjects_.push_back(i);
    }
}

void RowContext::bindComputes() {
    computes_.clear();
    for (int index : computeObjects_) {
        const QString text =
            definition_.objects[index].properties.value(QStringLiteral("expression"), {});
        try {
            computes_.push_back(Expression::compile(text, *this));
        } catch (const ExpressionError&) {
            // A definition is checked when it is loaded; a bad text set later reads as null.
            computes_.push_back(Expression());
        }
    }
}

int RowContext::columnIndex(const QString& name) const {
    const int column = definition_.columnIndex(name);
    if (column > 0)
        return column;
    for (size_t i = 0; i < computeObjects_.size(); ++i) {
        if (definition_.objects[computeObjects_[i]].name.compare(name, Qt::CaseInsensitive) == 0)
            return definition_.columns.size() + static_cast<int>(i) + 1;
    }
    return 0;
}

QVariant RowContext::value(int row, int column) const {
    if (row < 1 || static_cast<size_t>(row) > rows_.size())
        return {};
    const int columns = definition_.columns.size();
    if (column >= 1 && column <= columns) {
        if (row == editRow_ && column == editColumn_) [[unlikely]]
            return editValue_;
        return rowAt(row).value(column - 1);
    }
    const size_t compute = static_cast<size_t>(column - columns - 1);
    if (column > columns && compute < computes_.size())
        return computes_[compute].evaluate(*this, row);
    return {};
}

std::optional<QAnyStringView> RowContext::storedText(int row, int column) const {
    if (row < 1 || static_cast<size_t>(row) > rows_.size() || column < 1 ||
        column > definition_.columns.size() || (row == editRow_ && column == editColumn_))
        return std::nullopt;
    return rowAt(row).values.textAt(column - 1);
}

std::optional<ItemView> RowContext::storedNumber(int row, int column) const {
    if (row < 1 || static_cast<size_t>(row) > rows_.size() || column < 1 ||
        column > definition_.columns.size() || (row == editRow_ && column == editColumn_))
        return std::nullopt;
    ItemView item = rowAt(row).values.view(column - 1);
    if (std::holds_alternative<qint64>(item) || std::holds_alternative<Decimal>(item) ||
        std::holds_alternative<double>(item))
        return item;
    return std::nullopt;
}

// Filters, finds, sorts and aggregates read a column row after row over a whole buffer. The rows
// and their blocks lie apart in memory (the more so after a sort), so waiting for each in turn
// would cost more than the evaluation.
const Row& RowContext::rowAt(int row) const {
    const int step = row - lastRead_;
    lastRead_ = row;
    if (step == 1 || step == -1)
        readAhead(row, step);
    return *rows_[static_cast<size_t>(row - 1)];
}

// Two stages, each loading what the next one reads: the row far ahead, the block of the row
// nearer ahead.
void RowContext::readAhead(int row, int step) const {
    constexpr int distance = 8;
    const auto ahead = [&](int rows) -> const Row* {
        const int target = row + rows * step;
        return target >= 1 && target <= rowCount() ? rows_[static_cast<size_t>(target - 1)].get()
                                                   : nullptr;
    };
    if (const Row* far = ahead(2 * distance))
        __builtin_prefetch(far);
    // A block of ten items with their texts spans about three cache lines.
    constexpr int cacheLine = 64;
    constexpr int blockLines = 3;
    if (const Row* near = ahead(distance)) {
        if (const auto* block = static_cast<const char*>(near->values.address())) {
            for (int line = 0; line < blockLines; ++line)
                __builtin_prefetch(block + cacheLine * line);
        }
    }
}

std::pair<int, int> RowContext::groupRange(int level, int row) const {
    if (level < 1 || level > definition_.groups.size() || row < 1 || row > rowCount())
        return {1, rowCount()};
    computeGroups();
    const size_t index = static_cast<size_t>(row - 1);
    return {groupStarts_[static_cast<size_t>(level - 1)][index],
            groupEnds_[static_cast<size_t>(level - 1)][index]};
}

QString RowContext::describe(const QString& property) const {
    return describer ? describer(property) : QStringLiteral("!");
}

void RowContext::setEdit(int row, int column, const QString& text, const QVariant& value) {
    editRow_ = row;
    editColumn_ = column;
    editText_ = text;
    editValue_ = value;
}

void RowContext::clearEdit() {
    editRow_ = 0;
    editColumn_ = 0;
    editText_.clear();
    editValue_.clear();
}

int RowContext::groupBreak(int row) const {
    if (row < 1 || row > rowCount())
        return 0;
    computeGroups();
    for (size_t level = 0; level < groupStarts_.size(); ++level) {
        if (groupStarts_[level][static_cast<size_t>(row - 1)] == row)
            return static_cast<int>(level) + 1;
    }
    return 0;
}

// Group values are compared as sorting compares them; most are told apart by their stored form.
bool RowContext::sameValue(const Row& a, const Row& b, int column) {
    if (const std::optional<bool> same = a.values.sameItem(column, b.values))
        return *same;
    return SortCriteria::compareValues(a.value(column), b.value(column)) == 0;
}

// One pass over the rows per level.
void RowContext::computeGroups() const {
    if (groupVersion_ == version_ && groupRows_ == rowCount())
        return;
    groupVersion_ = version_;
    groupRows_ = rowCount();
    groupStarts_.assign(static_cast<size_t>(definition_.groups.size()), {});
    groupEnds_.assign(static_cast<size_t>(definition_.groups.size()), {});
    std::vector<int> keyColumns;
    for (int level = 0; level < definition_.groups.size(); ++level) {
        for (const QString& name : definition_.groups[level].columns)
            keyColumns.push_back(definition_.columnIndex(name) - 1);
        std::vector<int>& starts = groupStarts_[static_cast<size_t>(level)];
        starts.resize(static_cast<size_t>(rowCount()));
        for (int r = 0; r < rowCount(); ++r) {
            bool same = r > 0;
            for (size_t k = 0; same && k < keyColumns.size(); ++k) {
                same = sameValue(*rows_[static_cast<size_t>(r)], *rows_[static_cast<size_t>(r - 1)],
                                 keyColumns[k]);
            }
            starts[static_cast<size_t>(r)] = same ? starts[static_cast<size_t>(r - 1)] : r + 1;
        }
        std::vector<int>& ends = groupEnds_[static_cast<size_t>(level)];
        ends.resize(starts.size());
        for (int r = rowCount() - 1; r >= 0; --r) {
            const bool lastOfGroup = r == rowCount() - 1 || starts[static_cast<size_t>(r + 1)] !=
                                                                starts[static_cast<size_t>(r)];
            ends[static_cast<size_t>(r)] = lastOfGroup ? r + 1 : ends[static_cast<size_t>(r + 1)];
        }
    }
}

}  // namespace platform
