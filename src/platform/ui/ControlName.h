#pragma once

#include <QString>

class QWidget;

namespace platform {

// Names a control for tests and automation: `name` (sle_2) becomes its object name and its
// accessible description. What a screen reader says is a control's accessible name: its own
// text for a button, label or check box, and for a field without text the label a sighted user
// reads beside it (nameFieldsByLabels).
void nameControl(QWidget* control, const QString& name);

// Gives each field of `window` without an accessible name (edits, drop-down lists, lists,
// trees and DataWindows) the text a sighted user reads for it: the radio buttons to its left
// that choose what it holds, the static text to its left on its line, else the one just above
// it (for a list only its caption), else a button right beside it, else the title of the group
// box around it, else its tooltip; a list with none of them is named after the window's title
// (a DataWindow names itself). A button that shows only a picture is named by its tooltip.
void nameFieldsByLabels(QWidget* window);

}  // namespace platform
