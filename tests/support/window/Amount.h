#pragma once

#include "platform/text/Decimal.h"

namespace testsupport {

// The amount written as `text` ("1099.00"); the text must be a valid amount.
platform::Decimal amount(const char* text);

}  // namespace testsupport
