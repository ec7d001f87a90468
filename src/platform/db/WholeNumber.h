#pragma once

#include <QMetaType>

namespace platform {

// True for the integer types a QVariant from a driver or the program can hold.
bool isWholeNumber(QMetaType type);

}  // namespace platform
