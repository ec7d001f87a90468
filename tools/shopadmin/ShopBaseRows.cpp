#include "ShopBaseRows.h"

#include <QStringList>

#include "RowWriter.h"
#include "platform/sys/Password.h"

namespace shopadmin {

const QString ShopBaseRows::kAdminName = QStringLiteral("管理员");

namespace {

bool insertText(RowWriter& writer, const QString& code, const QString& text) {
    return writer.insert("xxb", {"bm", "xx"}, {code, text});
}

}  // namespace

bool ShopBaseRows::insert(RowWriter& writer, const AdminOptions& options) {
    return insertText(writer, "3003", options.company) &&
           insertText(writer, "1003", QStringLiteral("权限错误")) &&
           insertText(writer, "2005", QStringLiteral("您的权限代码无效，请与管理员联系!")) &&
           insertOperator(writer, options.adminCode, kAdminName, options.adminPassword, "9");
}

bool ShopBaseRows::insertOperator(RowWriter& writer, const QString& code, const QString& name,
                                  const QString& password, const QString& qx) {
    const QString hash = platform::hashPassword(password);
    if (hash.isEmpty()) {
        return writer.fail(
            QStringLiteral("the password of operator %1 cannot be hashed").arg(code));
    }
    return writer.insert("gzry", {"code", "name", "password", "qx"}, {code, name, hash, qx});
}

}  // namespace shopadmin
