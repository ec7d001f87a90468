#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include "OdbcExample.h"
#include "ShopAdmin.h"
#include "ShopFiles.h"
#include "ShopFolderTest.h"
#include "platform/sys/ConnectionSetting.h"
#include "platform/sys/Password.h"
#include "platform/sys/Profile.h"
#include "platform/text/Gbk.h"
#include "signon/schema/ShopSchema.h"

namespace shopadmin_test {
namespace {

using testsupport::Engine;

class InitTest : public ShopFolderTest {
  protected:
    QString setting(const QString& key) {
        return platform::profileString(folder().file("pb.ini"), "database", key, "<absent>");
    }
};

TEST_P(InitTest, WritesTheSettingsOfItsEngine) {
    const ToolRun run = folder().make("init");
    ASSERT_EQ(run.exitCode, 0) << describe(run);

    if (GetParam() == Engine::SQLite) {
        EXPECT_EQ(setting("dbms"), "SQLite");
        EXPECT_EQ(setting("database"), "shop.db");
        EXPECT_EQ(setting("servername"), "");
        EXPECT_EQ(setting("logid"), "");
    } else if (GetParam() == Engine::PostgreSQL) {
        const QStringList target = folder().targetOptions();
        EXPECT_EQ(setting("dbms"), "PostgreSQL");
        EXPECT_EQ(setting("servername"), target[1]);
        EXPECT_EQ(setting("database"), target[3]);
        EXPECT_EQ(setting("logid"), target[5]);
    } else {
        EXPECT_EQ(setting("dbms"), "ODBC");
        EXPECT_EQ(setting("database"), "");
        EXPECT_EQ(setting("servername"), "");
    }
    EXPECT_EQ(setting("userid"), "");
    EXPECT_EQ(setting("dbpass"), "");
    EXPECT_EQ(setting("LogPassWord"), "<absent>") << "no password was given";

    const QString shipped = "ConnectString='DSN=vorn;UID=dba;PWD=kwt35'";
    EXPECT_EQ(platform::connectionParameter(folder().path()),
              GetParam() == Engine::PostgreSQLODBC ? folder().targetOptions()[2] : shipped);
    EXPECT_TRUE(ownerOnly(folder().file("dbparm.ini")));
    EXPECT_EQ(QFile::exists(folder().file("odbc.ini")), GetParam() == Engine::PostgreSQLODBC);
}

TEST_P(InitTest, OdbcShopGetsAnEntryForItsDriverUnderANameOfItsOwnWithoutThePassword) {
    if (GetParam() != Engine::PostgreSQLODBC) {
        GTEST_SKIP() << "only an ODBC shop gets the example";
    }
    // The test server trusts every login, so any password passes.
    QStringList options = folder().targetOptions();
    ASSERT_TRUE(options[2].contains("PWD=;")) << options[2].toStdString();
    options[2].replace("PWD=;", "PWD=Kwt35x;");
    const ToolRun run = ShopFolder::run(QStringList{"init", folder().path()} + options);
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    EXPECT_FALSE(run.out.contains("Kwt35x") || run.err.contains("Kwt35x")) << describe(run);

    QFile example(folder().file("odbc.ini"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(example.readAll());
    const QString dsn = options[2].section("DSN=", 1).section(';', 0, 0);
    // The shop's data source is psqlODBC's; an entry of the same name would hide it.
    EXPECT_TRUE(text.contains("\n[" + dsn + "_example]\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nDriver = PostgreSQL Unicode\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("FreeTDS") || text.contains("ODBCINI")) << text.toStdString();
    EXPECT_FALSE(text.contains("Kwt35x")) << text.toStdString();
}

TEST(OdbcExampleTest, EachServerGetsTheEntryOfItsDriver) {
    using Server = shopadmin::OdbcExample::Server;
    const struct {
        Server server;
        QStringList lines;
        QString absent;
    } cases[] = {
        {Server::PostgreSQL,
         {"[kasse_example]", "Driver = PostgreSQL Unicode", "Servername = db.example",
          "Port = 5432"},
         "TDS_Version"},
        {Server::SQLServer,
         {"[kasse_example]", "Driver = FreeTDS", "TDS_Version = 7.4", "ClientCharset = UTF-8",
          "; 7.2 (2005) or 7.1 (2000)."},
         "PostgreSQL"},
    };
    for (const auto& c : cases) {
        const QStringList lines =
            shopadmin::OdbcExample::text("ConnectString='DSN=kasse;UID=k;PWD=geheim'", c.server)
                .split('\n');
        for (const QString& line : c.lines) {
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        }
        EXPECT_FALSE(lines.join('\n').contains(c.absent));
        EXPECT_FALSE(lines.join('\n').contains("geheim"));
        EXPECT_FALSE(lines.contains("[kasse]"));
    }
}

QStringList qtWarnings;

void recordQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtWarnings << message;
}

// Through ODBC the driver warns of every statement that fails; looking for the shop's tables in
// an empty database must run none. The tool itself then says nothing on stderr.
TEST_P(InitTest, LooksForTablesWithoutAFailingStatementAndSaysNothingOnStderr) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    qtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordQtWarning);
    const int exitCode = shopadmin::ShopAdmin::run(
        QStringList{"init", folder().path()} + folder().targetOptions(), outStream, errStream);
    qInstallMessageHandler(previous);
    ASSERT_EQ(exitCode, 0) << err.toStdString();
    EXPECT_TRUE(qtWarnings.isEmpty()) << qtWarnings.join('\n').toStdString();

    ShopFolder other(GetParam());
    const ToolRun run = other.make("init");
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    EXPECT_TRUE(run.err.isEmpty()) << describe(run);
}

TEST_P(InitTest, CreatesEveryTableWithOnlyTheFirstRows) {
    const ToolRun run = folder().make("init");
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    auto sqlca = folder().connect();
    ASSERT_EQ(sqlca->SQLCode, 0) << testsupport::describe(*sqlca);

    for (const QString& table : shopTableNames()) {
        const QList<QVariantList> rows = rowsOf(*sqlca, "SELECT COUNT(*) FROM " + table);
        ASSERT_EQ(rows.size(), 1) << table.toStdString();
        const int expected = table == "xxb" ? 3 : (table == "gzry" ? 1 : 0);
        EXPECT_EQ(rows[0][0].toInt(), expected) << table.toStdString();
    }
    const QList<QVariantList> texts = rowsOf(*sqlca, "SELECT bm, xx FROM xxb ORDER BY bm");
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0][0], "1003");
    EXPECT_EQ(texts[0][1], "权限错误");
    EXPECT_EQ(texts[1][0], "2005");
    EXPECT_EQ(texts[1][1], "您的权限代码无效，请与管理员联系!");
    EXPECT_EQ(texts[2][0], "3003");
    EXPECT_EQ(texts[2][1], "星河电脑城");
}

TEST_P(InitTest, FirstAdministratorSignsOnWithTheAnnouncedPassword) {
    ASSERT_EQ(folder().make("init").exitCode, 0);
    auto sqlca = folder().connect();
    const QList<QVariantList> rows =
        rowsOf(*sqlca, "SELECT name, password, qx FROM gzry WHERE code = ?", {"4619"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "管理员");
    EXPECT_EQ(rows[0][2], "9");
    const QString stored = rows[0][1].toString();
    EXPECT_NE(stored, "4619") << "the password must not be stored in clear";
    EXPECT_TRUE(platform::verifyPassword(stored, "4619"));
    EXPECT_FALSE(platform::verifyPassword(stored, "4618"));
}

TEST_P(InitTest, TakesCompanyAdministratorAndConnectionParameterFromItsOptions) {
    // An ODBC shop's connection parameter names its database; the others only keep it.
    const QString dbparm = GetParam() == Engine::PostgreSQLODBC
                               ? folder().targetOptions()[2]
                               : "ConnectString='DSN=shop;UID=kasse;PWD=x'";
    const ToolRun run = folder().make("init", {"--company", "蓝天电脑商行", "--admin-code", "A1",
                                               "--admin-password=Geheim-9", "--dbparm", dbparm});
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    auto sqlca = folder().connect();
    EXPECT_EQ(rowsOf(*sqlca, "SELECT xx FROM xxb WHERE bm = ?", {"3003"}).value(0).value(0),
              "蓝天电脑商行");
    const QList<QVariantList> admins = rowsOf(*sqlca, "SELECT code, password, qx FROM gzry");
    ASSERT_EQ(admins.size(), 1);
    EXPECT_EQ(admins[0][0], "A1");
    EXPECT_TRUE(platform::verifyPassword(admins[0][1].toString(), "Geheim-9"));
    EXPECT_FALSE(platform::verifyPassword(admins[0][1].toString(), "geheim-9"));
    EXPECT_EQ(platform::connectionParameter(folder().path()), dbparm);
}

TEST_P(InitTest, CopiesThePicturesAtTheSizesTheWindowsShowThem) {
    ASSERT_EQ(folder().make("init").exitCode, 0);
    const QList<QPair<QString, QSize>> pictures = {
        {"login.BMP", {32, 32}}, {"key.BMP", {32, 32}},  {"Setup.JPG", {59, 52}},
        {"dn1.ico", {32, 32}},   {"wu.jpg", {400, 300}}, {"sound.JPG", {16, 16}}};
    for (const auto& [name, size] : pictures) {
        const QImage image(folder().file(name));
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), size) << name.toStdString();
    }
}

TEST_P(InitTest, InstallsTheHelpFileTheHelpMenuOpens) {
    ASSERT_EQ(folder().make("init").exitCode, 0);
    QFile help(folder().file("pc.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(help.readAll()).contains(QStringLiteral("系统帮助")));
}

TEST_P(InitTest, InstallsWarrantyTermsInGbkThatTheShopKeepsOnceEdited) {
    ASSERT_EQ(folder().make("init").exitCode, 0);
    QFile terms(folder().file("zbd.txt"));
    ASSERT_TRUE(terms.open(QIODevice::ReadOnly));
    const QByteArray bytes = terms.readAll();
    terms.close();
    EXPECT_TRUE(platform::fromGbk(bytes).contains(QStringLiteral("保修"))) << bytes.toStdString();

    ASSERT_TRUE(terms.open(QIODevice::WriteOnly | QIODevice::Truncate));
    terms.write(platform::gbkBytes(QStringLiteral("本店自己的条款")));
    terms.close();
    QFile::remove(folder().file("wu.jpg"));
    QString error;
    ASSERT_TRUE(shopadmin::ShopFiles::copyTo(folder().path(), error)) << error.toStdString();

    ASSERT_TRUE(terms.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::fromGbk(terms.readAll()), QStringLiteral("本店自己的条款"));
    EXPECT_TRUE(QFile::exists(folder().file("wu.jpg")));
}

INSTANTIATE_TEST_SUITE_P(Engines, InitTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

// A new terminal of an existing shop gets the program's files without any database.
TEST(FilesTest, WritesThePicturesSoundsAndHelpKeepingTheShopsOwnAndNoSettings) {
    QTemporaryDir temporary;
    const QString dir = temporary.filePath("terminal");
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile own(QDir(dir).filePath("zbd.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("unsere Garantie");
    own.close();
    const ToolRun run = ShopFolder::run({"files", dir});
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    for (const QString& name : shopadmin::ShopFiles::names()) {
        EXPECT_GT(QFileInfo(QDir(dir).filePath(name)).size(), 0) << name.toStdString();
    }
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "unsere Garantie");
    EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath("pb.ini")));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath("dbparm.ini")));
}

}  // namespace
}  // namespace shopadmin_test
