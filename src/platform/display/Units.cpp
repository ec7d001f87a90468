#include "platform/display/Units.h"

namespace platform {

namespace {

// numerator / denominator rounded to the nearest integer, halves away from zero.
int roundedQuotient(long long numerator, long long denominator) {
    const long long magnitude =
        (2 * (numerator < 0 ? -numerator : numerator) + denominator) / (2 * denominator);
    return static_cast<int>(numerator < 0 ? -magnitude : magnitude);
}

}  // namespace

int unitsToPixelsX(int units) {
    return roundedQuotient(units * 7LL, 32);
}

int unitsToPixelsY(int units) {
    return roundedQuotient(units, 4);
}

int pixelsToUnitsX(int pixels) {
    return roundedQuotient(pixels * 32LL, 7);
}

int pixelsToUnitsY(int pixels) {
    return pixels * 4;
}

}  // namespace platform
