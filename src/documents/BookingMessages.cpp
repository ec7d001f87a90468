#include "documents/BookingMessages.h"

#include "platform/sys/Host.h"
#include "signon/ConnectionLostNotice.h"

using Trouble = BookingTransaction::Trouble;

void BookingMessages::booked() {
    platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"),
                                platform::Icon::Information);
}

void BookingMessages::amountRefused(const QString& message) {
    platform::host().messageBox(QStringLiteral("提示"), message, platform::Icon::Exclamation);
}

void BookingMessages::missingPart(const QString& part, const QString& advice) {
    platform::host().messageBox(QStringLiteral("错误"), QStringLiteral("仓库中无") + part + advice);
}

void BookingMessages::failed(Trouble trouble, const QStringList& dbErrors) {
    platform::Host& host = platform::host();
    switch (trouble) {
        case Trouble::ConnectionLost:
            noticeConnectionLost();
            return;
        case Trouble::InDoubt:
            host.messageBox(QStringLiteral("数据库连接中断"),
                            QStringLiteral("存盘时与数据库的连接断开了, 不能确定单据是否已保存。\n"
                                           "请在连接恢复后查看这张单据, 不要直接再存盘。"),
                            platform::Icon::Exclamation);
            return;
        case Trouble::PartBusy:
            host.messageBox(QStringLiteral("提示"),
                            QStringLiteral("配件正在其他终端存盘, 请稍后再试一次!"),
                            platform::Icon::Exclamation);
            return;
        case Trouble::Damaged:
            return;  // the damaged-database notice was the press's one message
        case Trouble::Statement:
            break;
    }
    QString text = QStringLiteral("数据保存出错,请与管理员联系!");
    if (!dbErrors.isEmpty())
        text += QStringLiteral("\n\n") + dbErrors.join(u'\n');
    host.messageBox(QStringLiteral("错误"), text, platform::Icon::StopSign);
}
