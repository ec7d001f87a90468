#pragma once

namespace platform {

// The run-time's window units at 96 dpi: x px = units * 7 / 32, y px = units / 4.
// Conversions round to the nearest pixel or unit, halves away from zero.
int unitsToPixelsX(int units);
int unitsToPixelsY(int units);
int pixelsToUnitsX(int pixels);
int pixelsToUnitsY(int pixels);

}  // namespace platform
