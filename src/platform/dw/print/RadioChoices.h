#pragma once

#include <QFont>
#include <QList>
#include <QRectF>

#include "platform/dw/EditStyle.h"

namespace platform {

// Where a radio button column puts its choices inside its box: side by side from the left, each
// a small circle and its label, as wide as the label. The screen, the paper and the in-place
// editor place them alike, so a press lands on the choice drawn under it.
struct RadioChoice {
    QRectF circle;
    QRectF label;

    QRectF area() const { return circle.united(label); }
};

QList<RadioChoice> radioChoices(const QFont& font, const QList<CodeTableEntry>& choices,
                                const QRectF& box);

}  // namespace platform
