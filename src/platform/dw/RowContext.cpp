#include "platform/dw/RowContext.h"

#include "platform/dw/ExpressionValue.h"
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
        const Row& found = *rows_[static_cast<size_t>(row - 1)];
        return found.values.at(column - 1);
    }
    const size_t compute = static_cast<size_t>(column - columns - 1);
    if (column > columns && compute < computes_.size())
        return computes_[compute].evaluate(*this, row);
    return {};
}

// Filters, finds, sorts and aggregates read a column row after row over a whole buffer. The rows
// and their items lie apart in memory, so waiting for each in turn would cost more than the
// evaluation: reading the row next to the one read before starts loading the rows ahead.
const QVariant* RowContext::storedValue(int row, int column) const {
    if (row < 1 || static_cast<size_t>(row) > rows_.size() || column < 1 ||
        column > definition_.columns.size())
        return nullptr;
    if (lastRead_.size() < static_cast<size_t>(column))
        lastRead_.resize(static_cast<size_t>(column), 0);
    int& last = lastRead_[static_cast<size_t>(column - 1)];
    if (row - last == 1 || row - last == -1)
        readAhead(row, row - last, column);
    last = row;
    const QVariant& stored = row == editRow_ && column == editColumn_
                                 ? editValue_
                                 : rows_[static_cast<size_t>(row - 1)]->values.at(column - 1);
    return ExpressionValue::isNormalized(stored) ? &stored : nullptr;
}

// Three stages, each loading what the next one reads: the row, further ahead its item, and the
// text an item holds, nearer ahead.
void RowContext::readAhead(int row, int step, int column) const {
    constexpr int distance = 8;
    const auto ahead = [&](int rows) -> const Row* {
        const int target = row + rows * step;
        return target >= 1 && target <= rowCount() ? rows_[static_cast<size_t>(target - 1)].get()
                                                   : nullptr;
    };
    if (const Row* far = ahead(3 * distance))
        __builtin_prefetch(far);
    if (const Row* middle = ahead(2 * distance))
        __builtin_prefetch(middle->values.constData() + (column - 1));
    if (const Row* near = ahead(distance)) {
        const QVariant& item = near->values.at(column - 1);
        if (item.metaType() == QMetaType::fromType<QString>())
            __builtin_prefetch(ExpressionValue::textOf(item).constData());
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
                const QVariantList& now = rows_[static_cast<size_t>(r)]->values;
                const QVariantList& before = rows_[static_cast<size_t>(r - 1)]->values;
                same = SortCriteria::compareValues(now[keyColumns[k]], before[keyColumns[k]]) == 0;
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
