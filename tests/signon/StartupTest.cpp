#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "platform/sys/ConnectionSetting.h"
#include "platform/ui/Window.h"
#include "signon/globals.h"
#include "signon/packaging.h"

namespace {

using platform::Icon;

// A test host whose environment query can start failing from a given call on.
class EnvironmentHost : public testsupport::ScopedTestHost {
  public:
    bool screenSize(QSize& size) override {
        ++queries;
        if (failFrom > 0 && queries >= failFrom) {
            size = QSize(0, 0);
            return false;
        }
        return ScopedTestHost::screenSize(size);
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

    // An empty file is an empty SQLite database.
    void createDatabaseFile() {
        QFile file(directory.filePath(QStringLiteral("shop.db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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

}  // namespace
