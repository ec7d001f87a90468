#pragma once

#include <QString>

#include "platform/text/Decimal.h"

namespace platform {
class DataWindow;
}

// The heading of one sale's sheet: its number as shown, and the customer, telephone, salesman
// and deal amount that every line of the sale stores alike.
struct DealHeading {
    QString shownNumber;
    QString xm;
    QString dh;
    QString jsr;
    platform::Decimal cje;

    // Writes the heading into the sheet's texts t_5 to t_9 and t_cj, the amount also in capitals.
    void showOn(platform::DataWindow& sheet) const;
};
