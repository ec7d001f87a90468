#pragma once

#include <QVariant>
#include <QtGlobal>

#include "platform/text/Decimal.h"

namespace shopadmin {

// An amount in fen as the decimal(2) value the program binds.
inline QVariant money(qint64 fen) {
    return QVariant::fromValue(platform::Decimal::fromUnits(fen, 2));
}

}  // namespace shopadmin
