#include "windowparts/PlacedControls.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/StaticText.h"

namespace controls {

platform::CommandButton* button(QWidget* parent, const QString& name, const QString& text,
                                const QRect& where) {
    return at(new platform::CommandButton(name, text, parent), where);
}

platform::RadioButton* radio(QWidget* parent, const QString& name, const QString& text,
                             const QRect& where) {
    return at(new platform::RadioButton(name, text, parent), where);
}

platform::StaticText* label(QWidget* parent, const QString& name, const QString& text,
                            const QRect& where) {
    return at(new platform::StaticText(name, text, parent), where);
}

platform::EditMask* dateField(QWidget* parent, const QString& name, const QRect& where) {
    auto* field = new platform::EditMask(name, QStringLiteral("yyyy/mm/dd"), parent);
    field->setSpin(true);
    return at(field, where);
}

}  // namespace controls
