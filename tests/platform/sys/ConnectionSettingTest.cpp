#include "platform/sys/ConnectionSetting.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::connectionParameter;
using platform::setConnectionParameter;

const QString sample = "ConnectString='DSN=shop;UID=clerk;PWD=s3cr=t'";
const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

class ConnectionSetting : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file() const { return dir.filePath("dbparm.ini"); }

    QTemporaryDir dir;
};

TEST_F(ConnectionSetting, MissingFileIsEmpty) {
    EXPECT_EQ(connectionParameter(dir.path()), QString());
}

TEST_F(ConnectionSetting, StoredBesidePbIniAndReadBackUnchanged) {
    EXPECT_EQ(setConnectionParameter(dir.path(), sample), 1);
    EXPECT_EQ(connectionParameter(dir.path()), sample);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("pb.ini")));
    QFile stored(file());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("[connection]\nDBParm=") + sample.toUtf8() + "\n");
}

TEST_F(ConnectionSetting, FileIsOwnerOnlyEvenWhenItWasOpen) {
    EXPECT_EQ(setConnectionParameter(dir.path(), sample), 1);
    EXPECT_EQ(QFile::permissions(file()) & 0xF0FF, ownerOnly);
    ASSERT_TRUE(
        QFile::setPermissions(file(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(setConnectionParameter(dir.path(), "ConnectString='DSN=other'"), 1);
    EXPECT_EQ(QFile::permissions(file()) & 0xF0FF, ownerOnly);
    EXPECT_EQ(connectionParameter(dir.path()), "ConnectString='DSN=other'");
}

TEST_F(ConnectionSetting, UnwritableDirectoryReturnsMinusOne) {
    EXPECT_EQ(setConnectionParameter(dir.filePath("missing"), sample), -1);
}

}  // namespace
