#include "platform/dw/ExpressionAccumulator.h"

#include <limits>

#include "platform/dw/ExpressionValue.h"
#include "platform/text/Decimal.h"

namespace platform {

namespace {

using Wide = __int128;
constexpr Wide kDecimalLimit = 999'999'999'999'999'999;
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
            addUnits(value.toLongLong(), 0);
            break;
        case ExpressionValue::Kind::Decimal: {
            const Decimal* d = static_cast<const Decimal*>(value.constData());
            if (state_ == State::Long)
                state_ = State::Exact;
            addUnits(d->units(), d->scale());
            break;
        }
        case ExpressionValue::Kind::Double:
            toDouble();
            real_ += value.toDouble();
            break;
        default:
            return;
    }
    ++count_;
}

QVariant ExpressionAccumulator::sum() const {
    switch (state_) {
        case State::Long:
            return qint64(exact_);
        case State::Exact:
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
    if (state_ != State::Double)
        real_ = double(exact_) / double(power(scale_));
    state_ = State::Double;
}

}  // namespace platform
