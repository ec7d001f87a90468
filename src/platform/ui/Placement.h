#pragma once

class QWidget;

namespace platform {

// Places a control at a position and size given in the run-time's units, relative to its parent.
void placeUnits(QWidget* control, int x, int y, int width, int height);

}  // namespace platform
