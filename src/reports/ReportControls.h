#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace platform {
class CommandButton;
class EditMask;
class StaticText;
}  // namespace platform

namespace reports {

// The controls of the report windows, placed in pixels inside `parent`, in 10-point 宋体.
platform::CommandButton* button(QWidget* parent, const char* name, const QString& text,
                                const QRect& where);
platform::StaticText* label(QWidget* parent, const char* name, const QString& text,
                            const QRect& where);
// A date field with the mask "yyyy/mm/dd" and spin buttons.
platform::EditMask* dateField(QWidget* parent, const char* name, const QRect& where);

}  // namespace reports
