#include "customers/RepairTextLimit.h"

#include "platform/text/Strings.h"

int RepairTextLimit::characters(const QString& text) {
    return (platform::len(text) + 1) / 2;
}

bool RepairTextLimit::exceeds(const QString& text) {
    return characters(text) > kCharacters;
}

QString RepairTextLimit::note(const QString& text) {
    const int written = characters(text);
    return QStringLiteral("你可以记录124个汉字，已经写入了%1个汉字，还可写入%2个汉字")
        .arg(written)
        .arg(kCharacters - written);
}

QString RepairTextLimit::cut(const QString& text) {
    return platform::left(text, kBytes);
}
