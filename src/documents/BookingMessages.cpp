#include "documents/BookingMessages.h"

#include "platform/sys/Host.h"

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

void BookingMessages::failed(const QStringList& dbErrors) {
    platform::Host& host = platform::host();
    for (const QString& error : dbErrors)
        host.messageBox(QStringLiteral("数据库错误"), error, platform::Icon::StopSign);
    host.messageBox(QStringLiteral("错误"), QStringLiteral("数据保存出错,请与管理员联系!"),
                    platform::Icon::StopSign);
}
