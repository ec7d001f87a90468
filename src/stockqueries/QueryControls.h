#pragma once

class QWidget;

namespace platform {
class DropDownListBox;
}  // namespace platform

// A sorted list: its items in order, the shown text kept.
void sortItems(platform::DropDownListBox& list);
// Gives every direct child control of `window` the windows' font.
void useQueryFont(QWidget* window);
