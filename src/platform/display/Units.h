#pragma once

class QWidget;

namespace platform {

// The run-time's window units at 96 dpi: x px = units * 7 / 32, y px = units / 4.
// Conversions round to the nearest pixel or unit, halves away from zero.
int unitsToPixelsX(int units);
int unitsToPixelsY(int units);
int pixelsToUnitsX(int pixels);
int pixelsToUnitsY(int pixels);

// Places a control at a position and size given in units, relative to its parent.
void placeUnits(QWidget* control, int x, int y, int width, int height);

}  // namespace platform
