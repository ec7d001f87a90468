#include "platform/ui/DropDownListBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

#include "platform/ui/ControlName.h"

namespace platform {

DropDownListBox::DropDownListBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    nameControl(this, name);
    // activated is raised for the operator's choices only, never for the program's.
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit selectionchanged(index + 1); });
    connect(this, &QComboBox::currentIndexChanged, this, &DropDownListBox::showBeginning);
}

// The field shows an entry from its first character, as a name longer than the field would
// otherwise show only its end.
void DropDownListBox::showBeginning() {
    if (QLineEdit* field = lineEdit())
        field->setCursorPosition(0);
}

QString DropDownListBox::text() const {
    return currentText();
}

void DropDownListBox::setText(const QString& text) {
    const int index = findText(text);
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable()) {
        setEditText(text);
        showBeginning();
    } else
        setCurrentIndex(-1);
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

void DropDownListBox::showPopup() {
    QAbstractItemView* list = view();
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest =
            std::max(widest, list->sizeHintForIndex(model()->index(row, modelColumn())).width());
    list->setMinimumWidth(widest + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

}  // namespace platform
