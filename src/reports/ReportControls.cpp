#include "reports/ReportControls.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StaticText.h"

namespace reports {

namespace {

template <typename Control>
Control* place(Control* control, const QRect& where) {
    control->setGeometry(where);
    control->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    return control;
}

}  // namespace

platform::CommandButton* button(QWidget* parent, const char* name, const QString& text,
                                const QRect& where) {
    return place(new platform::CommandButton(QString::fromLatin1(name), text, parent), where);
}

platform::StaticText* label(QWidget* parent, const char* name, const QString& text,
                            const QRect& where) {
    return place(new platform::StaticText(QString::fromLatin1(name), text, parent), where);
}

platform::EditMask* dateField(QWidget* parent, const char* name, const QRect& where) {
    auto* field =
        new platform::EditMask(QString::fromLatin1(name), QStringLiteral("yyyy/mm/dd"), parent);
    field->setSpin(true);
    return place(field, where);
}

}  // namespace reports
