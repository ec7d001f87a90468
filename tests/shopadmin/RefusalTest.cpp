#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ShopFolderTest.h"
#include "platform/sys/Profile.h"

namespace shopadmin_test {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class RefusalTest : public ShopFolderTest {};

TEST_P(RefusalTest, NonEmptyDatabaseIsRefusedAndNothingChanges) {
    ASSERT_EQ(folder().make("init").exitCode, 0);
    ASSERT_EQ(platform::setProfileString(folder().file("pb.ini"), "other", "sl", "8"), 1);
    {
        auto sqlca = folder().connect();
        ASSERT_EQ(sqlca->execute("INSERT INTO pjb (xlh, pjmc) VALUES (?, ?)", {"100001", "CPU"}), 0)
            << testsupport::describe(*sqlca);
        ASSERT_EQ(sqlca->commit(), 0);
    }
    const QByteArray settings = contentOf(folder().file("pb.ini"));
    const QByteArray parameter = contentOf(folder().file("dbparm.ini"));

    for (const QString& command : {QStringLiteral("init"), QStringLiteral("demo")}) {
        // An ODBC shop's connection parameter names its database, so it stays.
        const QStringList dbparm = GetParam() == testsupport::Engine::PostgreSQLODBC
                                       ? QStringList()
                                       : QStringList{"--dbparm", "ConnectString='DSN=x'"};
        const ToolRun run = folder().make(command, QStringList{"--company", "别的公司"} + dbparm);
        EXPECT_EQ(run.exitCode, 1) << describe(run);
        EXPECT_TRUE(run.err.contains("is not empty")) << describe(run);
        EXPECT_TRUE(run.err.contains("nothing was changed")) << describe(run);
    }
    EXPECT_EQ(contentOf(folder().file("pb.ini")), settings);
    EXPECT_EQ(contentOf(folder().file("dbparm.ini")), parameter);
    auto sqlca = folder().connect();
    EXPECT_EQ(rowsOf(*sqlca, "SELECT xx FROM xxb WHERE bm = ?", {"3003"}).value(0).value(0),
              "星河电脑城");
    EXPECT_EQ(rowsOf(*sqlca, "SELECT COUNT(*) FROM pjb").value(0).value(0).toInt(), 1);
    EXPECT_EQ(rowsOf(*sqlca, "SELECT COUNT(*) FROM gzry").value(0).value(0).toInt(), 1);
}

// A database that holds just one of the shop's tables, even an empty one, is someone's data.
TEST_P(RefusalTest, DatabaseWithOneShopTableIsRefusedAndGetsNoOtherTable) {
    {
        auto sqlca = folder().connectDatabase();
        ASSERT_EQ(sqlca->SQLCode, 0) << testsupport::describe(*sqlca);
        ASSERT_EQ(sqlca->execute("CREATE TABLE wxpgb (wxh VARCHAR(12))"), 0)
            << testsupport::describe(*sqlca);
        ASSERT_EQ(sqlca->commit(), 0);
    }
    const ToolRun run = folder().make("init");
    EXPECT_EQ(run.exitCode, 1) << describe(run);
    EXPECT_TRUE(run.err.contains("wxpgb")) << describe(run);
    EXPECT_FALSE(QFileInfo::exists(folder().file("pb.ini")));
    EXPECT_FALSE(QFileInfo::exists(folder().file("dbparm.ini")));
    EXPECT_FALSE(QFileInfo::exists(folder().file("login.BMP")));
    auto sqlca = folder().connectDatabase();
    QVariantList row;
    EXPECT_EQ(sqlca->selectInto("SELECT COUNT(*) FROM gys", {}, row), -1)
        << "init made a table after refusing";
}

INSTANTIATE_TEST_SUITE_P(Engines, RefusalTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

TEST(ServerRefusalTest, UnreachableServerIsRefusedAndTheFolderIsNotMade) {
    QTemporaryDir temporary;
    const QString dir = temporary.filePath("shop");
    const ToolRun run = ShopFolder::run(
        {"init", dir, "--pg-server", "127.0.0.1:1", "--pg-database", "shop", "--pg-user", "kasse"});
    EXPECT_EQ(run.exitCode, 1) << describe(run);
    EXPECT_TRUE(run.err.contains("cannot connect")) << describe(run);
    EXPECT_FALSE(QFileInfo::exists(dir));
}

struct BadCommandLine {
    const char* name;
    QStringList arguments;  // "DIR" stands for the folder
    const char* message;
};

void PrintTo(const BadCommandLine& line, std::ostream* out) {
    *out << line.name;
}

class CommandLineRefusalTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(CommandLineRefusalTest, IsRefusedWithItsReasonAndMakesNothing) {
    QTemporaryDir temporary;
    const QString dir = temporary.filePath("shop");
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("DIR", dir);
    const ToolRun run = ShopFolder::run(arguments);
    EXPECT_EQ(run.exitCode, 2) << describe(run);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << describe(run);
    EXPECT_FALSE(QFileInfo::exists(dir));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusalTest,
    ::testing::Values(
        BadCommandLine{"NoCommand", {}, "missing command"},
        BadCommandLine{"UnknownCommand", {"create", "DIR"}, "unknown command 'create'"},
        BadCommandLine{
            "UnknownOption", {"init", "DIR", "--colour", "red"}, "unknown option --colour"},
        BadCommandLine{"OptionOfAnotherCommand",
                       {"init", "DIR", "--password", "x"},
                       "unknown option --password"},
        BadCommandLine{"MissingDir", {"init"}, "missing DIR"},
        BadCommandLine{"MissingDirOnlyOptions", {"demo", "--company", "X"}, "missing DIR"},
        BadCommandLine{"MissingOperatorCode", {"passwd", "DIR"}, "missing argument"},
        BadCommandLine{"ExtraArgument", {"init", "DIR", "more"}, "unexpected argument 'more'"},
        BadCommandLine{"OptionWithoutValue", {"init", "DIR", "--company"}, "needs a value"},
        BadCommandLine{
            "ServerWithoutDatabase", {"init", "DIR", "--pg-server", "db"}, "--pg-database"},
        BadCommandLine{"AdminCodeWiderThanItsColumn",
                       {"init", "DIR", "--admin-code", "12345"},
                       "--admin-code"},
        BadCommandLine{"AdminCodeOfThreeChineseCharacters",
                       {"init", "DIR", "--admin-code", "管理员"},
                       "--admin-code"},
        BadCommandLine{
            "EmptyAdminPassword", {"init", "DIR", "--admin-password", ""}, "must not be empty"},
        BadCommandLine{
            "AdminPasswordWithBlanks", {"init", "DIR", "--admin-password", " 4619"}, "blanks"},
        BadCommandLine{"OdbcAndServerOptions",
                       {"init", "DIR", "--odbc", "--pg-server", "db", "--pg-database", "shop",
                        "--pg-user", "kasse"},
                       "exclude each other"},
        BadCommandLine{"OdbcForPasswd", {"passwd", "DIR", "4619", "--odbc"}, "unknown option"},
        BadCommandLine{"MissingPasswordFile",
                       {"init", "DIR", "--pg-server", "db", "--pg-database", "shop", "--pg-user",
                        "kasse", "--pg-password-file", "DIR/none"},
                       "cannot read the password file"},
        BadCommandLine{"AdminPasswordTwice",
                       {"init", "DIR", "--admin-password", "x1", "--admin-password-file", "-"},
                       "not both"},
        BadCommandLine{
            "OdbcPasswordWithoutOdbc",
            {"init", "DIR", "--dbparm", "ConnectString='DSN=s;UID=u'", "--odbc-password-file", "-"},
            "goes with --odbc"},
        BadCommandLine{"OdbcPasswordBesidesPwdInDbparm",
                       {"init", "DIR", "--odbc", "--dbparm", "ConnectString='DSN=s;UID=u;PWD=p'",
                        "--odbc-password-file", "-"},
                       "without PWD="}),
    [](const ::testing::TestParamInfo<BadCommandLine>& info) { return info.param.name; });

TEST(HelpTest, NamesEveryCommandAndTheDemoOperators) {
    const ToolRun run = ShopFolder::run({"--help"});
    EXPECT_EQ(run.exitCode, 0) << describe(run);
    for (const char* text : {"init DIR", "demo DIR", "passwd DIR CODE", "--pg-password-file",
                             "IN CLEAR", ".pgpass", "5001 / cj5001"}) {
        EXPECT_TRUE(run.out.contains(text)) << text;
    }
}

}  // namespace
}  // namespace shopadmin_test
