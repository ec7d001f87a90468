#include "platform/db/SqliteJournal.h"

#include <sqlite3.h>

namespace platform {

QString useSqliteWriteAheadLog(sqlite3* handle) {
    sqlite3_stmt* statement = nullptr;
    QString mode;
    int code = sqlite3_prepare_v2(handle, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const QString reason = code == SQLITE_ROW ? QStringLiteral("journal_mode=%1").arg(mode)
                                              : QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(statement);
    if (mode.compare(u"wal", Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral(
               "数据库文件所在的文件系统不支持预写日志 (WAL), 本机改用回滚日志: 其他终端保存时, "
               "本机读取和保存数据都须等待 (write-ahead logging is not available here: %1)")
        .arg(reason);
}

}  // namespace platform
