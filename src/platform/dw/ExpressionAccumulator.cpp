/*
 * Adds numbers up in the narrowest form that holds them and moves from whole to exact to double,
 * never back. The running total is exact_ divided by ten to the power scale_ until the state is
 * Double, and real_ from then on.
 */
#include "platform/dw/ExpressionAccumulator.h"

#include <limits>

#include "platform/dw/ExpressionValue.h"
#include "platform/text/Decimal.h"

namespace platform {

namespace {

using Wide = __int128;
constexpr Wide kDecimalLimit = 999'999'999'999'999'999;
// About 10^36, where a signed 128-bit integer ends near 1.7 * 10^38.
constexpr Wide kHeadroom = kDecimalLimit * kDecimalLimit;

Wide power(int exponent) {
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

}  // namespace

void ExpressionAccumulator::add(const QVariant& value) {
    switch (ExpressionValue::kindOf(value)) {
        case ExpressionValue::Kind::Long:
            addNumber(qint64(value.toLongLong()));
            break;
        case ExpressionValue::Kind::Decimal:
            addNumber(*static_cast<const Decimal*>(value.constData()));
            break;
        case ExpressionValue::Kind::Double:
            addNumber(value.toDouble());
            break;
        // Nulls and texts leave the count alone too, so they do not weigh on an average.
        default:
            break;
    }
}

void ExpressionAccumulator::addNumber(const ItemView& number) {
    if (const auto* whole = std::get_if<qint64>(&number)) {
        addUnits(*whole, 0);
    } else if (const auto* amount = std::get_if<Decimal>(&number)) {
        if (state_ == State::Long)
            state_ = State::Exact;
        addUnits(amount->units(), amount->scale());
    } else {
        toDouble();
        real_ += std::get<double>(number);
    }
    ++count_;
}

QVariant ExpressionAccumulator::sum() const {
    switch (state_) {
        case State::Long:
            // The cast loses nothing: addUnits() leaves this state as soon as the total passes the
            // qint64 range.
            return qint64(exact_);
        case State::Exact:
            // The limit applies to the units, not the amount: beyond 18 digits the result becomes
            // a double.
            if (exact_ >= -kDecimalLimit && exact_ <= kDecimalLimit)
                return QVariant::fromValue(Decimal::fromUnits(qint64(exact_), scale_));
            return double(exact_) / double(power(scale_));
        case State::Double:
            break;
    }
    return real_;
}

void ExpressionAccumulator::addUnits(qint64 units, int scale) {
    if (state_ == State::Double) {
        real_ += double(units) / double(power(scale));
        return;
    }
    // Brings both sides to the larger scale: 1.5 is 15 at scale 1, and adding 2.25 turns it into
    // 150, then 375 at scale 2.
    if (scale > scale_) {
        exact_ *= power(scale - scale_);
        scale_ = scale;
    }
    exact_ += Wide(units) * power(scale_ - scale);
    if (exact_ < std::numeric_limits<qint64>::min() || exact_ > std::numeric_limits<qint64>::max())
        state_ = State::Exact;
    if (exact_ > kHeadroom || exact_ < -kHeadroom)
        toDouble();
}

void ExpressionAccumulator::toDouble() {
    // Converts once only; a second conversion would overwrite the doubles already added to real_.
    if (state_ != State::Double)
        real_ = double(exact_) / double(power(scale_));
    state_ = State::Double;
}

}  // namespace platform
