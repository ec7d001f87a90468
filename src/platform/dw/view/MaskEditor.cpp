#include "platform/dw/view/MaskEditor.h"

#include <QLineEdit>

#include "platform/ui/EditMask.h"

namespace platform {

MaskEditor::MaskEditor(const QString& mask, bool spin, QWidget* parent)
    : QAbstractSpinBox(parent), mask_(mask), spin_(spin) {
    // Grouping is shown by the display format; the operator types the digits only.
    setLineEdit(new EditMask(QString(), QString(mask).remove(u','), this));
    setButtonSymbols(spin ? UpDownArrows : NoButtons);
    setFrame(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit edited(text()); });
}

bool MaskEditor::isDate() const {
    return mask_.contains(u'y', Qt::CaseInsensitive) || mask_.contains(u'd', Qt::CaseInsensitive);
}

QString MaskEditor::text() const {
    const QString typed = lineEdit()->text();
    if (isDate() && typed.trimmed().remove(u'/').remove(u'-').isEmpty())
        return {};
    return typed;
}

void MaskEditor::setText(const QString& text) {
    lineEdit()->setText(text);
}

QAbstractSpinBox::StepEnabled MaskEditor::stepEnabled() const {
    return spin_ && !isReadOnly() ? StepUpEnabled | StepDownEnabled : StepNone;
}

// The line edit's step raises textEdited, which reports it as edited.
void MaskEditor::stepBy(int steps) {
    static_cast<EditMask*>(lineEdit())->stepBy(steps);
}

}  // namespace platform
