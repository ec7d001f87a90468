#include "signon/ConnectionLostNotice.h"

#include "platform/sys/Host.h"

void noticeConnectionLost() {
    platform::host().messageBox(
        QStringLiteral("数据库连接中断"),
        QStringLiteral("与数据库的连接已断开, 正在重新建立连接。\n"
                       "刚才的操作没有完成, 也没有保存任何数据; 请稍后再做一次。"),
        platform::Icon::Exclamation, platform::Buttons::OK);
}
