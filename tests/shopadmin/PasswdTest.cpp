#include <QMap>
#include <QTemporaryDir>

#include "ShopFolderTest.h"
#include "platform/sys/Password.h"

namespace shopadmin_test {
namespace {

// A shop with the first administrator and one salesman.
class PasswdTest : public ShopFolderTest {
  protected:
    void SetUp() override {
        ShopFolderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const ToolRun run = folder().make("init");
        ASSERT_EQ(run.exitCode, 0) << describe(run);
        auto sqlca = folder().connect();
        ASSERT_EQ(sqlca->execute("INSERT INTO gzry (code, name, password, qx) VALUES (?, ?, ?, ?)",
                                 {"5001", "陈静", platform::hashPassword("cj5001"), "1"}),
                  0)
            << testsupport::describe(*sqlca);
        ASSERT_EQ(sqlca->commit(), 0);
    }

    QMap<QString, QString> storedPasswords() {
        QMap<QString, QString> passwords;
        auto sqlca = folder().connect();
        for (const QVariantList& row : rowsOf(*sqlca, "SELECT code, password FROM gzry")) {
            passwords.insert(row[0].toString(), row[1].toString());
        }
        return passwords;
    }
};

TEST_P(PasswdTest, ChangesTheOperatorsPasswordAndNoOtherRow) {
    const QMap<QString, QString> before = storedPasswords();
    const ToolRun run =
        ShopFolder::run({"passwd", folder().path(), "4619", "--password", "Neu-2026"});
    ASSERT_EQ(run.exitCode, 0) << describe(run);

    const QMap<QString, QString> after = storedPasswords();
    EXPECT_TRUE(platform::verifyPassword(after["4619"], "Neu-2026"));
    EXPECT_FALSE(platform::verifyPassword(after["4619"], "4619"));
    EXPECT_EQ(after["5001"], before["5001"]);
    EXPECT_EQ(after.size(), before.size());
}

TEST_P(PasswdTest, ReadsTheNewPasswordFromStdinWhenItIsNoTerminal) {
    const ToolRun run = ShopFolder::run({"passwd", folder().path(), "5001"}, "aus der Pipe\n");
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    EXPECT_TRUE(platform::verifyPassword(storedPasswords()["5001"], "aus der Pipe"));
}

TEST_P(PasswdTest, UnknownOperatorCodeIsRefusedAndChangesNothing) {
    const QMap<QString, QString> before = storedPasswords();
    const ToolRun run = ShopFolder::run({"passwd", folder().path(), "9999", "--password", "x"});
    EXPECT_EQ(run.exitCode, 1) << describe(run);
    EXPECT_TRUE(run.err.contains("no operator with code 9999")) << describe(run);
    EXPECT_EQ(storedPasswords(), before);
}

TEST_P(PasswdTest, PasswordTheLoginCouldNeverMatchIsRefused) {
    const QMap<QString, QString> before = storedPasswords();
    const ToolRun run = ShopFolder::run({"passwd", folder().path(), "4619"}, "   \n");
    EXPECT_EQ(run.exitCode, 1) << describe(run);
    EXPECT_EQ(storedPasswords(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, PasswdTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

TEST(PasswdFolderTest, FolderWithoutSettingsIsNoShop) {
    QTemporaryDir temporary;
    const ToolRun run = ShopFolder::run({"passwd", temporary.path(), "4619", "--password", "x"});
    EXPECT_EQ(run.exitCode, 1) << describe(run);
    EXPECT_TRUE(run.err.contains("pb.ini does not exist")) << describe(run);
}

}  // namespace
}  // namespace shopadmin_test
