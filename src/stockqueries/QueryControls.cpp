#include "stockqueries/QueryControls.h"

#include "platform/display/Fonts.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/DropDownListBox.h"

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
