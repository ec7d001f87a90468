#include "GeneratedShop.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>
#include <stdexcept>

namespace {

const char* brands[] = {"七彩虹", "金士顿", "华硕", "希捷", "技嘉", "微星", "西部数据", "三星"};
const char* names[] = {"显卡", "内存", "主板", "硬盘", "机箱", "电源", "显示器", "键盘"};

void run(QSqlQuery& query, const QString& sql) {
    if (!query.exec(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
}

}  // namespace

GeneratedShop& GeneratedShop::instance() {
    static GeneratedShop shop;
    return shop;
}

GeneratedShop::GeneratedShop() {
    fill();
}

QString GeneratedShop::file() const {
    return folder_.filePath(QStringLiteral("shop.db"));
}

std::unique_ptr<platform::Transaction> GeneratedShop::connect() const {
    auto transaction = std::make_unique<platform::Transaction>();
    transaction->DBMS = QStringLiteral("SQLite");
    transaction->Database = file();
    if (transaction->connect() != 0)
        throw std::runtime_error(transaction->SQLErrText.toStdString());
    return transaction;
}

void GeneratedShop::fill() {
    std::fprintf(stderr, "generating %d parts and %d sales lines ...\n", parts, salesLines);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generator"));
        db.setDatabaseName(file());
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        run(query,
            "CREATE TABLE pjb (xlh VARCHAR(12) NOT NULL PRIMARY KEY, lx VARCHAR(16), "
            "pjmc VARCHAR(16), pp VARCHAR(16), gg VARCHAR(40), dj NUMERIC(15,2), "
            "in_price NUMERIC(15,2), sl INTEGER, pxq VARCHAR(16), gys VARCHAR(40))");
        run(query,
            "CREATE TABLE khb (zjh VARCHAR(12) NOT NULL, xgsj VARCHAR(22) NOT NULL, "
            "xlh VARCHAR(12), sl INTEGER, je NUMERIC(15,2), PRIMARY KEY (zjh, xgsj))");
        db.transaction();
        query.prepare("INSERT INTO pjb VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < parts; ++i) {
            query.addBindValue(QString::number(100000 + i));
            query.addBindValue(QString::fromUtf8(names[i % 8]));
            query.addBindValue(QString::fromUtf8(names[i % 8]));
            query.addBindValue(QString::fromUtf8(brands[(i / 8) % 8]));
            query.addBindValue(QStringLiteral("型号 %1").arg(i % 997));
            query.addBindValue(
                QStringLiteral("%1.%2").arg(50 + i % 3000).arg(i % 100, 2, 10, QChar(u'0')));
            query.addBindValue(QStringLiteral("%1.00").arg(40 + i % 2500));
            query.addBindValue(i % 50);
            query.addBindValue(QStringLiteral("一年"));
            query.addBindValue(QStringLiteral("供应商 %1").arg(i % 40));
            if (!query.exec())
                throw std::runtime_error(query.lastError().text().toStdString());
        }
        query.prepare("INSERT INTO khb VALUES (?, ?, ?, ?, ?)");
        for (int i = 0; i < salesLines; ++i) {
            query.addBindValue(QString::number(240000000000LL + i / 5));
            query.addBindValue(QStringLiteral("2024/01/01 08:00:00 %1").arg(i % 5));
            query.addBindValue(QString::number(100000 + i % parts));
            query.addBindValue(1 + i % 3);
            query.addBindValue(
                QStringLiteral("%1.%2").arg(i % 5000).arg(i % 100, 2, 10, QChar(u'0')));
            if (!query.exec())
                throw std::runtime_error(query.lastError().text().toStdString());
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
}
