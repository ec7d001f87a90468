#include "BenchShop.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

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
    for (int i = 0; i < kParts; ++i) {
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
    return true;
}
