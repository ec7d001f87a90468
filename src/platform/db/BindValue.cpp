#include "platform/db/BindValue.h"

#include "platform/text/Decimal.h"

namespace platform {

QVariant bindValue(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    return value;
}

}  // namespace platform
