#pragma once

#include <QList>
#include <QRectF>

#include "platform/dw/DataWindowDefinition.h"

namespace platform {

// The columns of a grid hidden outright (Visible 0 on the column or its object, not an
// expression) and the room they free: the objects to their right, in every band, close up over
// it, and the other bands' objects standing over a hidden column (its heading) go with it.
// Other presentations keep every object where it is.
class HiddenGridColumns {
  public:
    explicit HiddenGridColumns(const DataWindowDefinition& definition);

    // How far an object whose designed place is `rect` moves left.
    qreal shift(const QRectF& rect) const;
    // True when `object`, whose designed place is `rect`, is not a detail object and stands
    // over a hidden column.
    bool hides(const DrawObject& object, const QRectF& rect) const;

  private:
    // The room of one hidden column: from its left edge to the next detail object's.
    struct Room {
        qreal left = 0;
        qreal right = 0;
    };

    QList<Room> rooms_;
};

}  // namespace platform
