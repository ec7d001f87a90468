#include "repair/RepairNote.h"

#include "platform/text/Strings.h"

int RepairNote::characters(const QString& text) {
    return (platform::len(text) + 1) / 2;
}

QString RepairNote::cut(const QString& text) {
    return platform::left(text, maxCharacters * 2);
}

QString RepairNote::status(const QString& text) {
    const int l_c = characters(text);
    if (l_c > maxCharacters)
        return QStringLiteral("你已经写入了124个汉字，其余的字符将被截掉");
    return QStringLiteral("你可以记录124个汉字，已经写入了") + QString::number(l_c) +
           QStringLiteral("个汉字，还可写入") + QString::number(maxCharacters - l_c) +
           QStringLiteral("个汉字");
}
