#pragma once

#include <optional>

#include "platform/text/Decimal.h"

// The sale's tax arithmetic, in single precision as the tax rate `r_slv` (per cent) is held;
// every intermediate result is rounded to a 32-bit float.
class SalesTax {
  public:
    // f = (((1 + r) + r*r) + (r*r)*r) + ((r*r)*r)*r with r = rate / 100: the factor that turns
    // an amount into the amount that holds it plus the tax on itself (1.0638289 at 6 %).
    static float factor(float rate);
    // `amount` times the factor, rounded half away from zero to the fen as the deal amount field
    // shows it: 100.00 at 6 % gives 106.38. Each gives nullopt for a result that an amount
    // column cannot store.
    static std::optional<platform::Decimal> taxInclusive(const platform::Decimal& amount,
                                                         float rate);
    // The tax recorded with a sale: (amount * rate) / 100, rounded to the fen the tax columns
    // keep: 1000.00 at 6 % gives 60.00.
    static std::optional<platform::Decimal> tax(const platform::Decimal& amount, float rate);
};
