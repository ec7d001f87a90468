#include "platform/display/Fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace platform {

namespace {

// Serif faces map to the serif CJK family, the others to the sans family.
QHash<QString, QString> familyTable() {
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    return {
        {QStringLiteral("宋体"), serif},         {QStringLiteral("新宋体"), serif},
        {QStringLiteral("隶书"), serif},         {QStringLiteral("楷体_GB2312"), serif},
        {QStringLiteral("仿宋_GB2312"), serif},  {QStringLiteral("黑体"), sans},
        {QStringLiteral("幼圆"), sans},          {QStringLiteral("Arial"), sans},
        {QStringLiteral("MS Sans Serif"), sans}, {QStringLiteral("System"), sans},
    };
}

// The table with families that are not installed dropped, built once.
const QHash<QString, QString>& installedFamilies() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> result;
        const QStringList installed = QFontDatabase::families();
        const QHash<QString, QString> wanted = familyTable();
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            if (installed.contains(it.value()))
                result.insert(it.key(), it.value());
        }
        return result;
    }();
    return table;
}

}  // namespace

QString fontFamily(const QString& face) {
    return installedFamilies().value(face, face);
}

int pointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

QFont runtimeFont(const QString& face, int points, bool bold) {
    QFont font(fontFamily(face));
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    return font;
}

}  // namespace platform
