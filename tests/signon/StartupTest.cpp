#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "platform/sys/ConnectionSetting.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Window.h"
#include "signon/globals.h"
#include "signon/packaging.h"
#include "signon/schema/ShopSchema.h"

namespace {

using platform::Icon;

// A test host whose environment query can start failing from a given call on.
class EnvironmentHost : public testsupport::ScopedWindowTestHost {
  public:
    bool screenSize(QSize& size) override {
        ++queries;
        if (failFrom > 0 && queries >= failFrom) {
            size = QSize(0, 0);
            return false;
        }
        return ScopedWindowTestHost::screenSize(size);
    }
    int queries = 0;
    int failFrom = 0;
};

// Each start-up runs in a program directory of its own.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        previousDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(directory.path()));
        application.create();
    }

    void TearDown() override {
        closeWindows();
        application.destroy();
        QDir::setCurrent(previousDirectory);
    }

    void writeSettings(const QByteArray& text) {
        QFile file(directory.filePath(QStringLiteral("pb.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A shop database with every table, still empty.
    void createDatabaseFile() {
        const QString path = directory.filePath(QStringLiteral("shop.db"));
        ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
        platform::Transaction shop;
        shop.DBMS = QStringLiteral("SQLite");
        shop.Database = path;
        ASSERT_EQ(shop.connect(), 0) << testsupport::describe(shop);
        ASSERT_EQ(createSchema(shop), 0) << testsupport::describe(shop);
    }

    QByteArray databaseBytes() const {
        QFile file(directory.filePath(QStringLiteral("shop.db")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeDatabaseBytes(const QByteArray& bytes) {
        QFile file(directory.filePath(QStringLiteral("shop.db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void writeSQLiteSettings() {
        writeSettings("[database]\ndbms=SQLite\ndatabase=shop.db\n");
        createDatabaseFile();
    }

    static bool loginOpen() {
        const QList<platform::Window*> open = platform::Window::openWindows();
        return std::any_of(open.begin(), open.end(), [](platform::Window* window) {
            return window->className() == QStringLiteral("w_login");
        });
    }

    static void closeWindows() {
        QList<QPointer<platform::Window>> open;
        for (platform::Window* window : platform::Window::openWindows())
            open.append(window);
        for (const QPointer<platform::Window>& window : open)
            delete window.data();
        testsupport::deleteClosedWindows();
    }

    EnvironmentHost host;
    QTemporaryDir directory;
    QString previousDirectory;
    packaging application;
};

TEST_F(StartupTest, UnreachableDatabaseShowsTheDriversTextAndOpensNothing) {
    struct Case {
        const char* name;
        bool settingsFile;
        QByteArray settings;
    };
    const Case cases[] = {
        {"no settings file", false, ""},
        {"empty settings file", true, ""},
        {"missing database file", true, "[database]\ndbms=SQLite\ndatabase=shop.db\n"},
        {"server on a closed port", true,
         "[database]\ndbms=PostgreSQL\nservername=127.0.0.1:1\ndatabase=shop\nlogid=packaging\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(directory.filePath(QStringLiteral("pb.ini")));
        if (c.settingsFile)
            writeSettings(c.settings);
        host.clearMessageBoxes();
        application.create();

        application.open();

        const platform::Transaction& sqlca = globals().sqlca;
        ASSERT_EQ(host.messageBoxes().size(), 1);
        const testsupport::MessageBoxCall& box = host.messageBoxes().first();
        EXPECT_EQ(box.title, QStringLiteral("不能连接数据库"));
        EXPECT_FALSE(box.text.isEmpty());
        EXPECT_EQ(box.text, sqlca.SQLErrText);
        EXPECT_EQ(box.icon, Icon::Information);
        EXPECT_FALSE(sqlca.isConnected());
        EXPECT_TRUE(platform::Window::openWindows().isEmpty());
        EXPECT_EQ(host.halts(), 0);
        EXPECT_EQ(host.exitStatus(), 1) << "a refused start ends failing";
    }
}

// The file is refused at connection with its reason, never changed, and nothing opens.
TEST_F(StartupTest, FileThatIsNotAShopDatabaseIsRefusedUnchanged) {
    createDatabaseFile();
    const QByteArray shop = databaseBytes();
    ASSERT_GT(shop.size(), 8192);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"text file", QStringLiteral("配件,价格\n主板,499\n").toUtf8(), "不是数据库文件"},
        {"empty file", QByteArray(), "没有本程序的任何表"},
        {"header only", shop.left(60), "不完整"},
        {"cut in half", shop.left(shop.size() / 2), "不完整"},
        {"last page missing", shop.left(shop.size() - 1024), "不完整"},
    };
    writeSettings("[database]\ndbms=SQLite\ndatabase=shop.db\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDatabaseBytes(c.bytes);
        host.clearMessageBoxes();
        application.create();

        application.open();

        ASSERT_EQ(host.messageBoxes().size(), 1);
        const testsupport::MessageBoxCall& box = host.messageBoxes().first();
        EXPECT_EQ(box.title, QStringLiteral("不能连接数据库"));
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.reason))) << box.text.toStdString();
        EXPECT_FALSE(globals().sqlca.isConnected());
        EXPECT_TRUE(platform::Window::openWindows().isEmpty());
        EXPECT_EQ(host.exitStatus(), 1);
        EXPECT_EQ(databaseBytes(), c.bytes) << "the file must stay as it was";
        EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files),
                  QStringList({"pb.ini", "shop.db"}));
    }
}

TEST_F(StartupTest, ConnectionComesFromTheSettingsAndTheConnectionParameter) {
    writeSettings(
        "[DataBase]\nDBMS=SQLite\nDatabase=shop.db\nuserid=clerk\ndbpass=secret\n"
        "logid=owner\nlogpassword=owners\nServerName=shop-server\n");
    createDatabaseFile();
    ASSERT_EQ(platform::setConnectionParameter(directory.path(), QStringLiteral("DSN=shop")), 1);

    application.open();

    const platform::Transaction& sqlca = globals().sqlca;
    EXPECT_TRUE(sqlca.isConnected()) << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(sqlca.DBMS, QStringLiteral("SQLite"));
    EXPECT_EQ(sqlca.Database, QStringLiteral("shop.db"));
    EXPECT_EQ(sqlca.UserID, QStringLiteral("clerk"));
    EXPECT_EQ(sqlca.DBPass, QStringLiteral("secret"));
    EXPECT_EQ(sqlca.LogID, QStringLiteral("owner"));
    EXPECT_EQ(sqlca.LogPass, QStringLiteral("owners"));
    EXPECT_EQ(sqlca.ServerName, QStringLiteral("shop-server"));
    EXPECT_EQ(sqlca.DBParm, QStringLiteral("DSN=shop"));
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_TRUE(loginOpen());
    EXPECT_EQ(host.exitStatus(), 0);
}

TEST_F(StartupTest, EnvironmentThatCannotBeQueriedHalts) {
    writeSQLiteSettings();
    host.failFrom = 1;

    application.open();

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes().first().title, QStringLiteral("Application: Open"));
    EXPECT_EQ(host.messageBoxes().first().text,
              QStringLiteral("Unable to get environment information.\nHalting ..."));
    EXPECT_EQ(host.halts(), 1);
    EXPECT_EQ(host.exitStatus(), 1);
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_TRUE(platform::Window::openWindows().isEmpty());
}

TEST_F(StartupTest, ScreenWarningOnlyWhenNeitherSideMatches) {
    const QString advice = QStringLiteral(
        "  本程序运行最佳在1024*768的分辨率下!\n"
        "建议在控制面板的显示设置中设置分辨率为1024*768后重新运行本程序!");
    struct Case {
        QSize screen;
        bool secondQueryFails;
        QString warning;
    };
    const Case cases[] = {
        {{1024, 768}, false, {}},
        {{1024, 600}, false, {}},
        {{1280, 768}, false, {}},
        {{800, 600}, false, QStringLiteral("您电脑的分辨率是800*600") + advice},
        {{1280, 1024}, false, QStringLiteral("您电脑的分辨率是1280*1024") + advice},
        {{1024, 768}, true, QStringLiteral("您电脑的分辨率是0*0") + advice},
    };
    writeSQLiteSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2%3")
                         .arg(c.screen.width())
                         .arg(c.screen.height())
                         .arg(c.secondQueryFails ? " second query fails" : "")
                         .toStdString());
        closeWindows();
        application.create();
        host.clearMessageBoxes();
        host.setScreenSize(c.screen);
        host.queries = 0;
        host.failFrom = c.secondQueryFails ? 2 : 0;

        application.open();

        if (c.warning.isEmpty()) {
            EXPECT_TRUE(host.messageBoxes().isEmpty());
        } else {
            ASSERT_EQ(host.messageBoxes().size(), 1);
            const testsupport::MessageBoxCall& box = host.messageBoxes().first();
            EXPECT_EQ(box.title, QStringLiteral("提示"));
            EXPECT_EQ(box.text, c.warning);
            EXPECT_EQ(box.icon, Icon::Information);
            EXPECT_EQ(box.buttons, platform::Buttons::OK);
        }
        EXPECT_TRUE(loginOpen()) << "the warning only informs";
    }
}

// A database on any engine that lacks the shop's tables is refused and left as it was.
class StartupDatabaseTest : public testsupport::DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(directory.isValid());
        previousDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(directory.path()));
        platform::Transaction settings;
        database().configure(settings);
        const QString ini = directory.filePath(QStringLiteral("pb.ini"));
        const QString section = QStringLiteral("database");
        platform::setProfileString(ini, section, QStringLiteral("dbms"), settings.DBMS);
        platform::setProfileString(ini, section, QStringLiteral("database"), settings.Database);
        platform::setProfileString(ini, section, QStringLiteral("servername"), settings.ServerName);
        platform::setProfileString(ini, section, QStringLiteral("logid"), settings.LogID);
        platform::setConnectionParameter(directory.path(), settings.DBParm);
        application.create();
    }

    void TearDown() override {
        application.destroy();
        if (!previousDirectory.isEmpty())
            QDir::setCurrent(previousDirectory);
        DatabaseTest::TearDown();
    }

    QStringList tablesOf() {
        QStringList present;
        for (const QString& table : shopTableNames()) {
            QVariantList row;
            if (sqlca().selectInto("SELECT * FROM " + table + " WHERE 1 = 0", {}, row) >= 0)
                present << table;
        }
        return present;
    }

    testsupport::ScopedWindowTestHost host;
    QTemporaryDir directory;
    QString previousDirectory;
    packaging application;
};

TEST_P(StartupDatabaseTest, DatabaseWithoutTheShopsTablesIsRefused) {
    application.open();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes().first().title, QStringLiteral("不能连接数据库"));
    EXPECT_TRUE(host.messageBoxes().first().text.contains("没有本程序的任何表"))
        << host.messageBoxes().first().text.toStdString();
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_TRUE(platform::Window::openWindows().isEmpty());
    EXPECT_TRUE(tablesOf().isEmpty()) << "nothing was created";
}

TEST_P(StartupDatabaseTest, DatabaseLackingOneTableIsRefusedNamingIt) {
    ASSERT_EQ(createSchema(sqlca()), 0) << testsupport::describe(sqlca());
    ASSERT_EQ(sqlca().execute("DROP TABLE gzry"), 0) << testsupport::describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());

    application.open();

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_TRUE(host.messageBoxes().first().text.contains("缺少表 gzry"))
        << host.messageBoxes().first().text.toStdString();
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_EQ(host.exitStatus(), 1);
    EXPECT_EQ(tablesOf().size(), shopTableNames().size() - 1);
}

TEST_P(StartupDatabaseTest, DatabaseLackingAColumnIsRefusedNamingTableAndColumn) {
    ASSERT_EQ(createSchema(sqlca()), 0) << testsupport::describe(sqlca());
    ASSERT_EQ(sqlca().execute("ALTER TABLE pjb RENAME COLUMN dhj TO dhj_old"), 0)
        << testsupport::describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());

    application.open();

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes().first().title, QStringLiteral("不能连接数据库"));
    EXPECT_TRUE(host.messageBoxes().first().text.contains("表 pjb"))
        << host.messageBoxes().first().text.toStdString();
    EXPECT_TRUE(host.messageBoxes().first().text.contains("缺少列 dhj"))
        << host.messageBoxes().first().text.toStdString();
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_EQ(host.exitStatus(), 1);
}

// The server ends the program's session (an administrator, a restart): the user is told once,
// and the next statement connects again.
TEST_P(StartupDatabaseTest, ServerEndingTheSessionIsToldOnceAndMended) {
    if (GetParam() == testsupport::Engine::SQLite)
        GTEST_SKIP() << "a server case: SQLite has no session to end";
    ASSERT_EQ(createSchema(sqlca()), 0) << testsupport::describe(sqlca());
    application.open();
    ASSERT_TRUE(host.messageBoxes().isEmpty()) << host.messageBoxes().first().text.toStdString();
    platform::Transaction& program = globals().sqlca;

    QList<QVariantList> ended;
    ASSERT_EQ(sqlca().select("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                             "datname = current_database() AND pid <> pg_backend_pid()",
                             {}, ended),
              0)
        << testsupport::describe(sqlca());
    ASSERT_EQ(ended.size(), 1);

    QVariantList row;
    EXPECT_EQ(program.selectInto("SELECT COUNT(*) FROM gzry", {}, row), -1);
    EXPECT_EQ(program.selectInto("SELECT COUNT(*) FROM gzry", {}, row), 0)
        << testsupport::describe(program);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes().first().title, QStringLiteral("数据库连接中断"));
    EXPECT_TRUE(host.messageBoxes().first().text.contains("正在重新建立连接"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StartupDatabaseTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
