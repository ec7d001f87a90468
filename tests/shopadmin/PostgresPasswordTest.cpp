#include <QFile>
#include <QTemporaryDir>

#include "ShopFolderTest.h"
#include "platform/sys/Profile.h"

namespace shopadmin_test {
namespace {

// PostgreSQL only: a login password asked for is kept in pb.ini, readable by its owner alone.
TEST(PostgresPasswordTest, PasswordFromTheFileIsStoredInPbIniForTheOwnerOnly) {
    ShopFolder folder(testsupport::Engine::PostgreSQL);
    if (!folder.skipReason().isEmpty()) {
        GTEST_SKIP() << folder.skipReason().toStdString();
    }
    ASSERT_TRUE(folder.error().isEmpty()) << folder.error().toStdString();
    QTemporaryDir secrets;
    QFile file(secrets.filePath("pgpass"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("s3cret word\nsecond line\n");
    file.close();

    const ToolRun run = folder.make("init", {"--pg-password-file", file.fileName()});
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    const QString ini = folder.file("pb.ini");
    EXPECT_EQ(platform::profileString(ini, "database", "LogPassWord", "<absent>"), "s3cret word");
    EXPECT_TRUE(ownerOnly(ini));
    auto sqlca = folder.connect();
    EXPECT_EQ(sqlca->SQLCode, 0) << testsupport::describe(*sqlca);
}

}  // namespace
}  // namespace shopadmin_test
