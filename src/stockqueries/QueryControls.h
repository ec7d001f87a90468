#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace platform {
class CommandButton;
class DropDownListBox;
class EditMask;
class StaticText;
}  // namespace platform

// The controls of the query windows, in the windows' one font, at pixel places.
platform::CommandButton* queryButton(QWidget* parent, const QString& name, const QString& text,
                                     const QRect& place);
platform::StaticText* queryLabel(QWidget* parent, const QString& name, const QString& text,
                                 const QRect& place);
// A date field "yyyy/mm/dd".
platform::EditMask* dateField(QWidget* parent, const QString& name, const QRect& place);
// A sorted list: its items in order, the shown text kept.
void sortItems(platform::DropDownListBox& list);
// Gives every direct child control of `window` the windows' font.
void useQueryFont(QWidget* window);
