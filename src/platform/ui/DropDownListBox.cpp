#include "platform/ui/DropDownListBox.h"

#include <QLineEdit>

#include "platform/ui/ControlName.h"

namespace platform {

DropDownListBox::DropDownListBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    nameField(this, name);
    // activated is raised for the operator's choices only, never for the program's.
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit selectionchanged(index + 1); });
}

QString DropDownListBox::text() const {
    return currentText();
}

// An editable list shows the text from its start, as a name longer than the box is told apart
// by its beginning.
void DropDownListBox::setText(const QString& text) {
    const int index = findText(text);
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(-1);
    if (lineEdit())
        lineEdit()->home(false);
}

int DropDownListBox::selectItem(int index) {
    if (index < 1 || index > count()) {
        setCurrentIndex(-1);
        return index == 0 ? 0 : -1;
    }
    setCurrentIndex(index - 1);
    return index;
}

int DropDownListBox::findItem(const QString& text) const {
    return findText(text) + 1;
}

void DropDownListBox::reset() {
    clear();
}

}  // namespace platform
