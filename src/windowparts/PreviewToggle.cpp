#include "windowparts/PreviewToggle.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"

void togglePreview(platform::DataWindowControl& dw, platform::CommandButton& button) {
    if (dw.describe(QStringLiteral("DataWindow.Print.Preview")) == u"no") {
        dw.modify(QStringLiteral("DataWindow.Print.Preview=yes"));
        button.setText(QStringLiteral("关闭"));
    } else {
        dw.modify(QStringLiteral("DataWindow.Print.Preview=no"));
        button.setText(QStringLiteral("预览"));
    }
}
