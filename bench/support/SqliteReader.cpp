#include "SqliteReader.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

SqliteReader::SqliteReader(const QString& file) {
    sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
}

SqliteReader::~SqliteReader() {
    sqlite3_close(db_);
}

qsizetype SqliteReader::readAll(const QString& sql, const QVariantList& values) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr) !=
        SQLITE_OK)
        return -1;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].typeId() == QMetaType::QString) {
            const QByteArray value = values[i].toString().toUtf8();
            sqlite3_bind_text(statement, int(i + 1), value.constData(), int(value.size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(statement, int(i + 1), values[i].toLongLong());
        }
    }
    const int columns = sqlite3_column_count(statement);
    qsizetype rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
                    break;
                default:
                    break;
            }
        }
    }
    sqlite3_finalize(statement);
    return rows;
}
