#pragma once

#include <QRect>
#include <QString>

#include "platform/display/Fonts.h"

class QWidget;

namespace platform {
class CommandButton;
class EditMask;
class RadioButton;
class StaticText;
}  // namespace platform

// Controls made inside `parent` at a place in pixels, named `name` for the event handlers, the
// tests and the accessibility bus.
namespace controls {

template <typename Control>
Control* at(Control* control, const QRect& where) {
    control->setGeometry(where);
    return control;
}

platform::CommandButton* button(QWidget* parent, const QString& name, const QString& text,
                                const QRect& where);
platform::RadioButton* radio(QWidget* parent, const QString& name, const QString& text,
                             const QRect& where);
platform::StaticText* label(QWidget* parent, const QString& name, const QString& text,
                            const QRect& where);
// A date field with the mask "yyyy/mm/dd" and spin buttons.
platform::EditMask* dateField(QWidget* parent, const QString& name, const QRect& where);

// `control` in the windows' 10-point 宋体, for windows that give each control its font.
template <typename Control>
Control* inWindowFont(Control* control) {
    control->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    return control;
}

}  // namespace controls
