#include "support/window/Amount.h"

#include <QString>

namespace testsupport {

platform::Decimal amount(const char* text) {
    return *platform::Decimal::fromString(QString::fromLatin1(text));
}

}  // namespace testsupport
