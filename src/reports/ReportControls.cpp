#include "reports/ReportControls.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/StaticText.h"
#include "windowparts/PlacedControls.h"

namespace reports {

platform::CommandButton* button(QWidget* parent, const char* name, const QString& text,
                                const QRect& where) {
    return controls::inWindowFont(controls::button(parent, QString::fromLatin1(name), text, where));
}

platform::StaticText* label(QWidget* parent, const char* name, const QString& text,
                            const QRect& where) {
    return controls::inWindowFont(controls::label(parent, QString::fromLatin1(name), text, where));
}

platform::EditMask* dateField(QWidget* parent, const char* name, const QRect& where) {
    return controls::inWindowFont(controls::dateField(parent, QString::fromLatin1(name), where));
}

}  // namespace reports
