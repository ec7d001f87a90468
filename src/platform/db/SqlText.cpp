#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace platform {

namespace {

QString firstKeyword(const QString& sql) {
    static const QRegularExpression leading(
        QStringLiteral(R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/|\()*([A-Za-z]+))"),
        QRegularExpression::DotMatchesEverythingOption);
    return leading.match(sql).captured(1).toUpper();
}

}  // namespace

StatementKind statementKind(const QString& sql) {
    const QString keyword = firstKeyword(sql);
    if (keyword == u"SELECT" || keyword == u"WITH" || keyword == u"VALUES")
        return StatementKind::Query;
    if (keyword == u"INSERT" || keyword == u"UPDATE" || keyword == u"DELETE")
        return StatementKind::DataChange;
    return StatementKind::Other;
}

}  // namespace platform
