#include "platform/dw/view/MaskEditor.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace platform {

namespace {

// The editor's field: takes what the mask allows and shows a number with the mask's decimals
// once it is left.
class MaskField : public QLineEdit {
  public:
    MaskField(const EditMaskFormat& format, QWidget* parent) : QLineEdit(parent), format_(format) {
        setInputMask(format_.inputMask());
        setValidator(format_.makeValidator(this));
    }

  protected:
    void focusOutEvent(QFocusEvent* event) override {
        if (const std::optional<QString> shown = format_.padded(text())) {
            const bool wasModified = isModified();
            setText(*shown);
            setModified(wasModified);
        }
        QLineEdit::focusOutEvent(event);
    }

  private:
    EditMaskFormat format_;
};

}  // namespace

// Grouping is shown by the display format; the operator types the digits only.
MaskEditor::MaskEditor(const QString& mask, bool spin, QWidget* parent)
    : QAbstractSpinBox(parent), format_(QString(mask).remove(u',')), spin_(spin) {
    setLineEdit(new MaskField(format_, this));
    setButtonSymbols(spin ? UpDownArrows : NoButtons);
    setFrame(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit edited(text()); });
}

QString MaskEditor::text() const {
    const QString typed = lineEdit()->text();
    if (format_.isDate() && typed.trimmed().remove(u'/').remove(u'-').isEmpty())
        return {};
    return typed;
}

void MaskEditor::setText(const QString& text) {
    lineEdit()->setText(text);
}

QAbstractSpinBox::StepEnabled MaskEditor::stepEnabled() const {
    return spin_ && !isReadOnly() ? StepUpEnabled | StepDownEnabled : StepNone;
}

// A step counts as the operator's change.
void MaskEditor::stepBy(int steps) {
    QLineEdit* field = lineEdit();
    field->setText(format_.stepped(field->text(), steps));
    field->setModified(true);
    emit edited(text());
}

}  // namespace platform
