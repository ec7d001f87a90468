#include "stockqueries/QueryControls.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StaticText.h"

platform::CommandButton* queryButton(QWidget* parent, const QString& name, const QString& text,
                                     const QRect& place) {
    auto* button = new platform::CommandButton(name, text, parent);
    button->setGeometry(place);
    return button;
}

platform::StaticText* queryLabel(QWidget* parent, const QString& name, const QString& text,
                                 const QRect& place) {
    auto* label = new platform::StaticText(name, text, parent);
    label->setGeometry(place);
    return label;
}

platform::EditMask* dateField(QWidget* parent, const QString& name, const QRect& place) {
    auto* field = new platform::EditMask(name, QStringLiteral("yyyy/mm/dd"), parent);
    field->setSpin(true);
    field->setGeometry(place);
    return field;
}

void sortItems(platform::DropDownListBox& list) {
    const QString shown = list.text();
    list.model()->sort(0);
    list.setText(shown);
}

void useQueryFont(QWidget* window) {
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<platform::DataWindowControl*>(control))
            control->setFont(font);
    }
}
