#include "platform/dw/view/MaskEditor.h"

#include <QDate>
#include <QLineEdit>

#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"
#include "platform/ui/EditMask.h"

namespace platform {

namespace {

const QString dateFormat = QStringLiteral("yyyy/MM/dd");

int decimalsOf(const QString& mask) {
    const qsizetype point = mask.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(mask.size() - point - 1);
}

}  // namespace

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

void MaskEditor::stepBy(int steps) {
    if (isDate()) {
        QDate date = QDate::fromString(text(), dateFormat);
        date = date.isValid() ? date.addDays(steps) : host().today();
        lineEdit()->setText(date.toString(dateFormat));
    } else {
        const Decimal value = dec(text().trimmed().isEmpty() ? QStringLiteral("0") : text());
        const int decimals = decimalsOf(mask_);
        const QString format =
            decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
        lineEdit()->setText(string(value + Decimal(steps), format));
    }
    emit edited(text());
}

}  // namespace platform
