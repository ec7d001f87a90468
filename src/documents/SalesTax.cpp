#include "documents/SalesTax.h"

#include "platform/text/Strings.h"

using platform::Decimal;

namespace {

float single(const Decimal& amount) {
    return platform::toReal(amount.toString());
}

}  // namespace

float SalesTax::factor(float rate) {
    const float r = rate / 100.0f;
    const float r2 = r * r;
    const float r3 = r2 * r;
    const float r4 = r3 * r;
    const float sum1 = 1.0f + r;
    const float sum2 = sum1 + r2;
    const float sum3 = sum2 + r3;
    return sum3 + r4;
}

Decimal SalesTax::taxInclusive(const Decimal& amount, float rate) {
    const float product = single(amount) * factor(rate);
    return Decimal::fromFloat(product, 2);
}

Decimal SalesTax::tax(const Decimal& amount, float rate) {
    const float product = single(amount) * rate;
    const float quotient = product / 100.0f;
    return Decimal::fromFloat(quotient, 2);
}
