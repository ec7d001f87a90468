#include "platform/ui/Placement.h"

#include <QWidget>

#include "platform/display/Units.h"

namespace platform {

void placeUnits(QWidget* control, int x, int y, int width, int height) {
    control->setGeometry(unitsToPixelsX(x), unitsToPixelsY(y), unitsToPixelsX(width),
                         unitsToPixelsY(height));
}

}  // namespace platform
