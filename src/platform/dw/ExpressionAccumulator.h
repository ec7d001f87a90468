#pragma once

#include <QVariant>

#include "platform/db/ItemView.h"

namespace platform {

// Sum and count of the non-null numbers of a range: whole numbers while they fit, then exact
// decimals once a decimal appears or the whole sum leaves the qint64 range (units at the largest
// scale seen, in 128 bits), then doubles once a double appears or the exact sum outgrows what
// 128 bits hold safely. Values that are not numbers are skipped.
class ExpressionAccumulator {
  public:
    void add(const QVariant& value);
    // A whole number, a decimal or a double, as add() takes it.
    void addNumber(const ItemView& number);

    // The numbers added.
    qint64 count() const { return count_; }
    // qint64 for whole numbers only, Decimal while exact and within 18 digits, else double;
    // 0 when nothing was added.
    QVariant sum() const;

  private:
    enum class State { Long, Exact, Double };

    void addUnits(qint64 units, int scale);
    void toDouble();

    State state_ = State::Long;
    __int128 exact_ = 0;
    int scale_ = 0;
    double real_ = 0.0;
    qint64 count_ = 0;
};

}  // namespace platform
