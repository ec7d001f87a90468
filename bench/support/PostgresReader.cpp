#include "PostgresReader.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <vector>

#include "platform/db/Transaction.h"

PostgresReader::PostgresReader(const platform::Transaction& target) {
    const qsizetype colon = target.ServerName.lastIndexOf(u':');
    QString settings = QStringLiteral("host=%1 dbname=%2 user=%3")
                           .arg(colon < 0 ? target.ServerName : target.ServerName.left(colon),
                                target.Database, target.LogID);
    if (colon >= 0)
        settings += QStringLiteral(" port=") + target.ServerName.mid(colon + 1);
    connection_ = PQconnectdb(settings.toUtf8().constData());
}

PostgresReader::~PostgresReader() {
    PQfinish(connection_);
}

namespace {

// `?` markers numbered as libpq takes them ($1, $2, ...); the benchmarks' SQL quotes no `?`.
QByteArray numbered(const QString& sql) {
    QByteArray result;
    int marker = 0;
    for (const char ch : sql.toUtf8()) {
        if (ch == '?')
            result += '$' + QByteArray::number(++marker);
        else
            result += ch;
    }
    return result;
}

}  // namespace

qsizetype PostgresReader::readAll(const QString& sql, const QVariantList& values) {
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    texts.reserve(std::size_t(values.size()));
    for (const QVariant& value : values) {
        texts.push_back(value.toString().toUtf8());
        pointers.push_back(texts.back().constData());
    }
    PGresult* result = PQexecParams(connection_, numbered(sql).constData(), int(pointers.size()),
                                    nullptr, pointers.data(), nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        PQclear(result);
        return -1;
    }
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (PQgetisnull(result, row, column))
                continue;
            benchmark::DoNotOptimize(PQgetvalue(result, row, column));
            benchmark::DoNotOptimize(PQgetlength(result, row, column));
        }
    }
    PQclear(result);
    return rows;
}
