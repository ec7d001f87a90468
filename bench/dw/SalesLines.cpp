#include "SalesLines.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

#include "platform/dw/DefinitionLoader.h"

namespace {

const char* parts[] = {"显卡", "内存", "主板", "硬盘", "机箱", "电源", "显示器", "键盘", "CPU"};
const char* surnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄"};

void run(QSqlQuery& query) {
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

void run(QSqlQuery& query, const QString& sql) {
    if (!query.exec(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
}

}  // namespace

SalesLines::SalesLines() : file_(folder_.filePath(QStringLiteral("sales.db"))) {
    QSqlDatabase db = bareConnection();
    QSqlQuery query(db);
    run(query, QStringLiteral("CREATE TABLE khb (zjh VARCHAR(12) NOT NULL, xgsj VARCHAR(24) "
                              "NOT NULL, pjmc VARCHAR(12), dj NUMERIC(15,2), sl INTEGER, "
                              "je NUMERIC(15,2), xm VARCHAR(40), rq VARCHAR(10), "
                              "PRIMARY KEY (zjh, xgsj))"));
}

void SalesLines::fill(int count) {
    QSqlDatabase db = bareConnection();
    QSqlQuery query(db);
    run(query, QStringLiteral("DELETE FROM khb"));
    db.transaction();
    query.prepare(QStringLiteral("INSERT INTO khb VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate first(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        const int assembly = i / 4;
        const QDate day = first.addDays(assembly / 10);
        query.addBindValue(QString::number(200000000000LL + assembly));
        query.addBindValue(day.toString(QStringLiteral("yyyy/MM/dd ")) +
                           QStringLiteral("%1:%2:%3 %4")
                               .arg(9 + i % 10, 2, 10, QChar(u'0'))
                               .arg(i / 10 % 60, 2, 10, QChar(u'0'))
                               .arg(i / 600 % 60, 2, 10, QChar(u'0'))
                               .arg(i % 100, 2, 10, QChar(u'0')));
        query.addBindValue(QString::fromUtf8(parts[i % 9]));
        query.addBindValue(QStringLiteral("%1.%2").arg(50 + i % 3000).arg(i % 100));
        query.addBindValue(1 + i % 3);
        query.addBindValue(QStringLiteral("%1.00").arg(50 + i % 9000));
        query.addBindValue(QString::fromUtf8(surnames[assembly % 8]) +
                           QString::number(assembly % 500));
        query.addBindValue(day.toString(QStringLiteral("yyyy/MM/dd")));
        run(query);
    }
    db.commit();
}

std::unique_ptr<platform::Transaction> SalesLines::connect() const {
    auto transaction = std::make_unique<platform::Transaction>();
    transaction->DBMS = QStringLiteral("SQLite");
    transaction->Database = file_;
    if (transaction->connect() != 0)
        throw std::runtime_error(transaction->SQLErrText.toStdString());
    return transaction;
}

QSqlDatabase SalesLines::bareConnection() const {
    const QString name = QStringLiteral("sales lines ") + file_;
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file_);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return db;
}

platform::DataWindowDefinition SalesLines::definition() {
    return platform::DefinitionLoader::parse(R"json({
        "name": "dw_bench_sales_lines", "style": "grid",
        "select": "SELECT zjh, xgsj, pjmc, dj, sl, je, xm, rq FROM khb",
        "update": {"table": "khb", "where": "keyAndModified"},
        "columns": [
            {"name": "zjh", "type": "char(12)", "key": true, "updatable": true},
            {"name": "xgsj", "type": "char(24)", "key": true, "updatable": true},
            {"name": "pjmc", "type": "char(12)", "updatable": true},
            {"name": "dj", "type": "decimal(2)", "updatable": true},
            {"name": "sl", "type": "long", "updatable": true},
            {"name": "je", "type": "decimal(2)", "updatable": true},
            {"name": "xm", "type": "char(40)", "updatable": true},
            {"name": "rq", "type": "char(10)", "updatable": true}
        ]})json",
                                             "dw_bench_sales_lines.json");
}
