#pragma once

#include <QPoint>

namespace platform {
class DataWindowControl;
}

namespace testsupport {

// Rows a press can aim at besides a row's item: the heading band, and the empty space below
// the last row.
inline constexpr int headingRow = 0;
inline constexpr int belowLastRow = -1;

// Where the operator presses on `list`: the centre of the item `column` of `row`, or a point of
// the heading or below the last row.
QPoint pointOf(const platform::DataWindowControl& list, int row, const char* column);

// Presses on `list` with the mouse as the operator does: button down and up, and for a
// double-click down and up again.
void click(platform::DataWindowControl& list, int row, const char* column);
void doubleClick(platform::DataWindowControl& list, int row, const char* column);
void rightClick(platform::DataWindowControl& list, int row, const char* column);

}  // namespace testsupport
