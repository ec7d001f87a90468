#include "platform/db/ItemView.h"

#include <QString>

namespace platform {

ItemView itemView(const QVariant& value) {
    if (!value.isValid())
        return {};
    switch (value.metaType().id()) {
        case QMetaType::LongLong:
            return qint64(value.toLongLong());
        case QMetaType::Double:
            return value.toDouble();
        case QMetaType::QDate:
            if (value.toDate().isValid())
                return value.toDate();
            break;
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(value.constData());
            if (!text.isNull())
                return QStringView(text);
            break;
        }
        default:
            if (value.metaType() == QMetaType::fromType<Decimal>())
                return value.value<Decimal>();
    }
    return value;
}

QVariant toVariant(const ItemView& item) {
    struct Convert {
        QVariant operator()(std::monostate) const { return {}; }
        QVariant operator()(qint64 whole) const { return qlonglong(whole); }
        QVariant operator()(double number) const { return number; }
        QVariant operator()(const Decimal& amount) const { return QVariant::fromValue(amount); }
        QVariant operator()(QDate date) const { return date; }
        QVariant operator()(QLatin1StringView text) const { return QString(text); }
        QVariant operator()(QStringView text) const { return text.toString(); }
        QVariant operator()(const QVariant& other) const { return other; }
    };
    return std::visit(Convert{}, item);
}

}  // namespace platform
