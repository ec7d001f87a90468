#pragma once

#include <QString>

class QWidget;

namespace platform {

// Names a control for tests and the accessibility bus. A field without visible text is
// announced by its object name; a control with visible text keeps the text as its name and
// carries the object name as its description.
void nameField(QWidget* control, const QString& name);
void nameLabelled(QWidget* control, const QString& name);

}  // namespace platform
