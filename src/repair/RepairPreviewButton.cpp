#include "repair/RepairPreviewButton.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"

void RepairPreviewButton::toggle(platform::DataWindowControl& list,
                                 platform::CommandButton& button) {
    if (list.describe(QStringLiteral("DataWindow.Print.Preview")) == u"no") {
        list.modify(QStringLiteral("DataWindow.Print.Preview=yes"));
        button.setText(QStringLiteral("关闭"));
    } else {
        list.modify(QStringLiteral("DataWindow.Print.Preview=no"));
        button.setText(QStringLiteral("预览"));
    }
}
