#include <QFile>
#include <QTemporaryDir>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ShopFolderTest.h"
#include "platform/sys/ConnectionSetting.h"
#include "platform/sys/Password.h"

namespace shopadmin_test {
namespace {

using testsupport::Engine;

const char* kVisibleWarning = "a password in the command line is seen by every user";

QString adminHash(const ShopFolder& folder) {
    auto sqlca = folder.connect();
    const QList<QVariantList> rows =
        rowsOf(*sqlca, "SELECT password FROM gzry WHERE code = '4619'");
    return rows.isEmpty() ? QString() : rows[0][0].toString();
}

// Runs shopadmin on a terminal of its own, answering each prompt that contains a key of
// `answers` in turn; returns what the terminal showed and sets `exitCode`.
QByteArray runOnTerminal(const QStringList& arguments,
                         const QList<std::pair<QByteArray, QByteArray>>& answers, int& exitCode) {
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes << argument.toLocal8Bit();
    std::vector<char*> argv{const_cast<char*>(SHOPADMIN_PROGRAM)};
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        execv(SHOPADMIN_PROGRAM, argv.data());
        _exit(127);
    }
    QByteArray shown;
    qsizetype answered = 0;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        shown.append(buffer, n);
        if (answered < answers.size() && shown.contains(answers[answered].first)) {
            const QByteArray line = answers[answered].second + "\n";
            EXPECT_EQ(write(terminal, line.data(), line.size()), line.size());
            shown.append("<answered>");
            ++answered;
        }
    }
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return shown;
}

TEST(PasswordSourceTest, AdministratorsPasswordComesFromStdinOrAFileAndNeverShows) {
    QTemporaryDir secrets;
    QFile file(secrets.filePath("admin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Aus-Datei-7\nsecond line\n");
    file.close();
    const struct {
        QString source;
        QByteArray input;
        QString password;
    } cases[] = {{"-", "Aus-Pipe-7\n", "Aus-Pipe-7"}, {file.fileName(), {}, "Aus-Datei-7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        ShopFolder folder(Engine::SQLite);
        const ToolRun run =
            ShopFolder::run({"init", folder.path(), "--admin-password-file", c.source}, c.input);
        ASSERT_EQ(run.exitCode, 0) << describe(run);
        EXPECT_TRUE(platform::verifyPassword(adminHash(folder), c.password));
        EXPECT_FALSE(run.out.contains(c.password) || run.err.contains(c.password)) << describe(run);
        EXPECT_FALSE(run.err.contains(kVisibleWarning)) << describe(run);
    }
}

TEST(PasswordSourceTest, OnATerminalTheAdministratorsPasswordIsAskedTwiceWithoutEcho) {
    ShopFolder folder(Engine::SQLite);
    int exitCode = -1;
    const QByteArray shown =
        runOnTerminal({"init", folder.path(), "--admin-password-file", "-"},
                      {{"Password of the first administrator 4619: ", "Am-Terminal-9"},
                       {"Repeat the new password: ", "Am-Terminal-9"}},
                      exitCode);
    ASSERT_EQ(exitCode, 0) << shown.toStdString();
    EXPECT_EQ(shown.count("<answered>"), 2) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Am-Terminal-9")) << shown.toStdString();
    EXPECT_TRUE(platform::verifyPassword(adminHash(folder), "Am-Terminal-9"));
}

TEST(PasswordSourceTest, TwoDifferentEntriesOnATerminalMakeNoShop) {
    ShopFolder folder(Engine::SQLite);
    int exitCode = -1;
    const QByteArray shown = runOnTerminal(
        {"init", folder.path(), "--admin-password-file", "-"},
        {{"administrator 4619: ", "Erstes-1"}, {"Repeat the new password: ", "Zweites-2"}},
        exitCode);
    EXPECT_EQ(exitCode, 2) << shown.toStdString();
    EXPECT_TRUE(shown.contains("the two entries differ")) << shown.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path()));
}

// The password of the command line still works, for the scripts that give it so, with a warning.
TEST(PasswordSourceTest, PasswordInTheCommandLineStillWorksAndIsWarnedAbout) {
    ShopFolder folder(Engine::SQLite);
    const ToolRun run = ShopFolder::run({"init", folder.path(), "--admin-password", "Alt-Weise-3"});
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    EXPECT_TRUE(run.err.contains(kVisibleWarning)) << describe(run);
    EXPECT_TRUE(platform::verifyPassword(adminHash(folder), "Alt-Weise-3"));
}

class OdbcPasswordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<ShopFolder>(Engine::PostgreSQLODBC);
        if (!folder_->skipReason().isEmpty())
            GTEST_SKIP() << folder_->skipReason().toStdString();
        ASSERT_TRUE(folder_->error().isEmpty()) << folder_->error().toStdString();
        options_ = folder_->targetOptions();
        ASSERT_TRUE(options_[2].contains(";PWD=;")) << options_[2].toStdString();
        // The connect string without its password.
        options_[2].replace(";PWD=;", ";");
    }

    std::unique_ptr<ShopFolder> folder_;
    QStringList options_;
};

// The test server trusts every login, so any password connects.
TEST_F(OdbcPasswordTest, PasswordFromStdinGoesIntoDbparmIniOnly) {
    const ToolRun run = ShopFolder::run(
        QStringList{"init", folder_->path()} + options_ + QStringList{"--odbc-password-file", "-"},
        "Odbc-Geheim-5\n");
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    EXPECT_FALSE(run.out.contains("Odbc-Geheim-5") || run.err.contains("Odbc-Geheim-5"))
        << describe(run);
    EXPECT_TRUE(run.err.isEmpty()) << describe(run);
    const QString dbparm = platform::connectionParameter(folder_->path());
    EXPECT_TRUE(dbparm.contains("PWD=Odbc-Geheim-5'")) << dbparm.toStdString();
    EXPECT_TRUE(ownerOnly(folder_->file("dbparm.ini")));
    auto sqlca = folder_->connect();
    EXPECT_EQ(sqlca->SQLCode, 0) << testsupport::describe(*sqlca);
}

TEST_F(OdbcPasswordTest, PasswordTheConnectStringCannotCarryIsRefused) {
    for (const char* password : {"mit;Semikolon", "mit'Hochkomma", " vorn"}) {
        SCOPED_TRACE(password);
        const ToolRun run = ShopFolder::run(QStringList{"init", folder_->path()} + options_ +
                                                QStringList{"--odbc-password-file", "-"},
                                            QByteArray(password) + "\n");
        EXPECT_EQ(run.exitCode, 2) << describe(run);
        EXPECT_TRUE(run.err.contains("cannot be carried")) << describe(run);
        EXPECT_FALSE(QFile::exists(folder_->path()));
    }
}

}  // namespace
}  // namespace shopadmin_test
