#include "platform/dw/RowConformer.h"

#include <QDateTime>

namespace platform {

namespace {

// Whether a non-null `item` is what a column of `kind` holds: QString, Decimal, qint64, double,
// a valid QDate or a valid QDateTime.
bool hasType(ColumnType::Kind kind, const ItemView& item) {
    switch (kind) {
        case ColumnType::Kind::Char:
            return std::holds_alternative<QLatin1StringView>(item) ||
                   std::holds_alternative<QStringView>(item);
        case ColumnType::Kind::Decimal:
            return std::holds_alternative<Decimal>(item);
        case ColumnType::Kind::Long:
            return std::holds_alternative<qint64>(item);
        case ColumnType::Kind::Number:
            return std::holds_alternative<double>(item);
        case ColumnType::Kind::Date:
            return std::holds_alternative<QDate>(item);
        case ColumnType::Kind::DateTime: {
            const auto* other = std::get_if<QVariant>(&item);
            return other && other->metaType() == QMetaType::fromType<QDateTime>() &&
                   !other->isNull();
        }
    }
    return false;
}

bool isNumber(const ItemView& item) {
    return std::holds_alternative<qint64>(item) || std::holds_alternative<Decimal>(item);
}

// Whether `a` and `b` are one number as read: decimals only at the same scale, as 2 and 2.0
// differ as text.
bool sameNumber(const ItemView& a, const ItemView& b) {
    if (const auto* whole = std::get_if<qint64>(&a))
        return std::holds_alternative<qint64>(b) && *whole == std::get<qint64>(b);
    if (const auto* amount = std::get_if<Decimal>(&a)) {
        const auto* other = std::get_if<Decimal>(&b);
        return other && amount->units() == other->units() && amount->scale() == other->scale();
    }
    return false;
}

}  // namespace

RowConformer::RowConformer(const QList<ColumnDefinition>& columns)
    : columns_(columns),
      row_(int(columns.size())),
      converted_(std::size_t(columns.size())),
      convertedFrom_(std::size_t(columns.size())) {}

RowValues RowConformer::conform(std::span<const ItemView> items) {
    for (std::size_t i = 0; i < converted_.size(); ++i) {
        const ItemView& item = items[i];
        if (std::holds_alternative<std::monostate>(item) ||
            hasType(columns_[qsizetype(i)].type.kind, item)) {
            row_.set(int(i), item);
            continue;
        }
        if (!sameNumber(item, convertedFrom_[i])) {
            const QVariant value = toVariant(item);
            converted_[i] = value.isNull()
                                ? QVariant()
                                : columns_[qsizetype(i)].type.convert(value).value_or(QVariant());
            convertedFrom_[i] = isNumber(item) ? item : ItemView();
        }
        row_.set(int(i), itemView(converted_[i]));
    }
    return row_.take(&pool_);
}

}  // namespace platform
