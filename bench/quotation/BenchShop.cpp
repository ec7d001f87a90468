#include "BenchShop.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <mutex>

#include "platform/db/Transaction.h"
#include "signon/schema/ShopSchema.h"

namespace {

QMap<QString, QString> serverSettings() {
    QMap<QString, QString> settings;
    for (const QString& item :
         qEnvironmentVariable("PACKAGING_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals > 0)
            settings.insert(item.left(equals), item.mid(equals + 1));
    }
    return settings;
}

std::unique_ptr<BenchShop>& sqliteShop() {
    static std::unique_ptr<BenchShop> shop;
    return shop;
}

std::unique_ptr<BenchShop>& serverShop() {
    static std::unique_ptr<BenchShop> shop;
    return shop;
}

// The benchmarks of several threads ask for their shop at once.
std::mutex& shopMutex() {
    static std::mutex mutex;
    return mutex;
}

QTemporaryDir& sqliteFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The category of part `i`: the largest one for the first parts, then each other in turn.
QString categoryOf(int i) {
    if (i < BenchShop::kLargestCategory)
        return BenchShop::largestCategory();
    const int other = 1 + i % (BenchShop::kCategories - 20 - 1);
    const int kind = 1 + other / 99;
    const int category = 1 + other % 99;
    return QStringLiteral("类别%1%2")
        .arg(kind, 2, 10, QLatin1Char('0'))
        .arg(category, 2, 10, QLatin1Char('0'));
}

}  // namespace

BenchShop* BenchShop::sqlite(QString& error) {
    std::lock_guard lock(shopMutex());
    std::unique_ptr<BenchShop>& shop = sqliteShop();
    if (shop)
        return shop.get();
    auto made = std::unique_ptr<BenchShop>(new BenchShop);
    made->dbms_ = QStringLiteral("SQLite");
    made->database_ = sqliteFolder().filePath(QStringLiteral("bench.db"));
    QFile file(made->database_);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot create %1").arg(made->database_);
        return nullptr;
    }
    file.close();
    if (!made->fill(error))
        return nullptr;
    shop = std::move(made);
    return shop.get();
}

BenchShop* BenchShop::postgresql(QString& error) {
    std::lock_guard lock(shopMutex());
    std::unique_ptr<BenchShop>& shop = serverShop();
    if (shop)
        return shop.get();
    const QMap<QString, QString> settings = serverSettings();
    if (settings.isEmpty()) {
        error = QStringLiteral("PACKAGING_TEST_PG is not set");
        return nullptr;
    }
    auto made = std::unique_ptr<BenchShop>(new BenchShop);
    made->dbms_ = QStringLiteral("PostgreSQL");
    made->server_ = settings.value(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    if (settings.contains(QStringLiteral("port")))
        made->server_ += u':' + settings.value(QStringLiteral("port"));
    made->user_ = settings.value(QStringLiteral("user"));
    made->database_ = QStringLiteral("packaging_bench_%1").arg(QCoreApplication::applicationPid());

    platform::Transaction admin;
    admin.DBMS = made->dbms_;
    admin.ServerName = made->server_;
    admin.LogID = made->user_;
    admin.Database = QStringLiteral("postgres");
    admin.AutoCommit = true;
    if (admin.connect() != 0 ||
        admin.execute(QStringLiteral("CREATE DATABASE %1 LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE "
                                     "template0")
                          .arg(made->database_)) != 0) {
        error = admin.SQLErrText;
        return nullptr;
    }
    shop = std::move(made);
    if (!shop->fill(error)) {
        shop.reset();
        return nullptr;
    }
    return shop.get();
}

void BenchShop::dropAll() {
    sqliteShop().reset();
    serverShop().reset();
}

BenchShop::~BenchShop() {
    if (dbms_ != u"PostgreSQL")
        return;
    platform::Transaction admin;
    admin.DBMS = dbms_;
    admin.ServerName = server_;
    admin.LogID = user_;
    admin.Database = QStringLiteral("postgres");
    admin.AutoCommit = true;
    if (admin.connect() == 0)
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
}

std::unique_ptr<platform::Transaction> BenchShop::connect() const {
    auto transaction = std::make_unique<platform::Transaction>();
    configure(*transaction);
    transaction->connect();
    return transaction;
}

void BenchShop::configure(platform::Transaction& transaction) const {
    transaction.DBMS = dbms_;
    transaction.Database = database_;
    transaction.ServerName = server_;
    transaction.LogID = user_;
}

int BenchShop::parts() {
    static const int count = [] {
        bool ok = false;
        const int parts = qEnvironmentVariableIntValue("PACKAGING_BENCH_PARTS", &ok);
        return ok && parts > 0 ? parts : 50000;
    }();
    return count;
}

QVariantList BenchShop::lastMonth() {
    return {QStringLiteral("2024/12/01"), QStringLiteral("2024/12/31")};
}

int BenchShop::customers() {
    return std::max(1, parts() * kLinesPerPart / 12);
}

QString BenchShop::customerName(int k) {
    return QStringLiteral("客户%1").arg(k);
}

QString BenchShop::customerPhone(int k) {
    return QStringLiteral("139%1").arg(10000000 + k);
}

QString BenchShop::largestCategory() {
    return QStringLiteral("类别0101");
}

// Kinds 01 to 20 on the first level, categories 0101 to 2099 under them.
bool BenchShop::fillCategories(platform::Transaction& sqlca, QString& error) {
    const QString insert = QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES (?, ?, ?)");
    for (int kind = 1; kind <= 20; ++kind) {
        const QString id = QStringLiteral("%1").arg(kind, 2, 10, QLatin1Char('0'));
        bool ok = sqlca.execute(insert, {id, 2, QStringLiteral("类型") + id}) == 0;
        for (int category = 1; ok && category <= 99; ++category) {
            const QString child = id + QStringLiteral("%1").arg(category, 2, 10, QLatin1Char('0'));
            ok = sqlca.execute(insert, {child, 4, QStringLiteral("类别") + child}) == 0;
        }
        if (!ok) {
            error = sqlca.SQLErrText;
            return false;
        }
    }
    return true;
}

bool BenchShop::fill(QString& error) {
    std::unique_ptr<platform::Transaction> sqlca = connect();
    if (sqlca->SQLCode != 0 || createSchema(*sqlca) != 0 || !fillCategories(*sqlca, error)) {
        error = sqlca->SQLErrText;
        return false;
    }
    static const QStringList brands{"金士顿", "三星", "英特尔", "华硕", "希捷", "七彩虹"};
    const QString insert = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, lx) "
        "VALUES (?, '内存', ?, ?, 399, 320, ?, ?)");
    for (int i = 0; i < parts(); ++i) {
        if (sqlca->execute(insert, {QString::number(100000 + i), brands[i % brands.size()],
                                    QStringLiteral("型号%1").arg(i), kStock, categoryOf(i)}) != 0) {
            error = sqlca->SQLErrText;
            return false;
        }
    }
    if (sqlca->commit() != 0) {
        error = sqlca->SQLErrText;
        return false;
    }
    return fillHistory(*sqlca, error);
}

// Generated by the engine from a run of numbers, in steps that each commit: line i belongs to
// assembly i / 4 of customer (i / 4) % customers(), sold on day i / kLinesPerDay before the
// history's last day.
bool BenchShop::fillHistory(platform::Transaction& sqlca, QString& error) {
    const int lines = parts() * kLinesPerPart;
    bool ok = sqlca.execute(QStringLiteral("CREATE TABLE bench_days (n INTEGER NOT NULL PRIMARY "
                                           "KEY, rq VARCHAR(10))")) == 0;
    const QDate last(2024, 12, 31);
    for (int day = 0; ok && day <= lines / kLinesPerDay; ++day)
        ok = sqlca.execute(QStringLiteral("INSERT INTO bench_days (n, rq) VALUES (?, ?)"),
                           {day, last.addDays(-day).toString(QStringLiteral("yyyy/MM/dd"))}) == 0;
    ok = ok && sqlca.commit() == 0;
    const QString numbers = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT i + 1 FROM n "
        "WHERE i < CAST(? AS INTEGER)) ");
    const QString salesLines =
        QStringLiteral(
            "INSERT INTO khb (zjh, xgsj, pjmc, pp, gg, dj, sl, je, xm, dh, dz, rq, jsr, in_price, "
            "xlh, cje, sje) ") +
        numbers +
        QStringLiteral(
            "SELECT 'S' || CAST(i / 4 AS VARCHAR(12)), d.rq || ' 10:00:0' || CAST(i % 4 AS "
            "VARCHAR(1)), '内存', '金士顿', 'DDR4 16G', 399, 1, 399, '客户' || CAST(i / 4 % "
            "CAST(? AS INTEGER) AS VARCHAR(10)), '139' || CAST(10000000 + i / 4 % CAST(? AS "
            "INTEGER) AS VARCHAR(10)), '北京', d.rq, '李四', 320, CAST(100000 + i % CAST(? AS "
            "INTEGER) AS VARCHAR(12)), 1596, 60 FROM n JOIN bench_days d ON d.n = i / ?");
    const QString deals =
        QStringLiteral("INSERT INTO fyzb (zjh, xm, cje, cbe, sje, cjrq, yfk, jsr, bz) ") + numbers +
        QStringLiteral(
            "SELECT 'S' || CAST(i AS VARCHAR(12)), '客户' || CAST(i % CAST(? AS "
            "INTEGER) AS VARCHAR(10)), 1596, 1280, 60, d.rq, 1596, '李四', '1' FROM "
            "n JOIN bench_days d ON d.n = i * 4 / ?");
    constexpr int step = 200000;
    for (int first = 0; ok && first < lines; first += step) {
        const int end = std::min(lines, first + step) - 1;
        ok = sqlca.execute(salesLines,
                           {first, end, customers(), customers(), parts(), kLinesPerDay}) == 0 &&
             sqlca.execute(deals, {first / 4, end / 4, customers(), kLinesPerDay}) == 0 &&
             sqlca.commit() == 0;
    }
    if (!ok) {
        error = sqlca.SQLErrText;
        sqlca.rollback();
    }
    return ok;
}
