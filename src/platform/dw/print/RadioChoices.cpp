#include "platform/dw/print/RadioChoices.h"

#include <QFontMetricsF>

#include <algorithm>

namespace platform {

QList<RadioChoice> radioChoices(const QFont& font, const QList<CodeTableEntry>& choices,
                                const QRectF& box) {
    const QFontMetricsF metrics(font);
    const qreal side = std::min<qreal>(10, box.height() - 4);
    QList<RadioChoice> placed;
    qreal x = box.left() + 2;
    for (const CodeTableEntry& choice : choices) {
        const QRectF circle(x, box.center().y() - side / 2, side, side);
        const qreal labelWidth = metrics.horizontalAdvance(choice.display);
        const QRectF label(circle.right() + 3, box.top(), labelWidth + 1, box.height());
        placed.append({circle, label});
        x = circle.right() + 3 + labelWidth + 10;
    }
    return placed;
}

}  // namespace platform
