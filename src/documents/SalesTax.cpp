#include "documents/SalesTax.h"

#include <exception>

#include "platform/dw/ColumnType.h"
#include "platform/text/Strings.h"

using platform::Decimal;

namespace {

float single(const Decimal& amount) {
    return platform::toReal(amount.toString());
}

std::optional<Decimal> fen(float value) {
    const platform::ColumnType money{platform::ColumnType::Kind::Decimal, 2};
    try {
        const Decimal amount = Decimal::fromFloat(value, 2);
        return money.fits(amount.toVariant()) ? std::optional<Decimal>(amount) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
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

std::optional<Decimal> SalesTax::taxInclusive(const Decimal& amount, float rate) {
    const float product = single(amount) * factor(rate);
    return fen(product);
}

std::optional<Decimal> SalesTax::tax(const Decimal& amount, float rate) {
    const float product = single(amount) * rate;
    const float quotient = product / 100.0f;
    return fen(quotient);
}
