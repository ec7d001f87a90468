#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace platform;

struct JoinCase {
    const char* dir;
    const char* name;
    const char* expected;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << '"' << c.dir << "\" + \"" << c.name << '"';
}

class JoinPath : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinPath, InsertsExactlyOneSeparator) {
    EXPECT_EQ(joinPath(GetParam().dir, GetParam().name), QString(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinPath,
    testing::Values(JoinCase{"/home/shop", "pb.ini", "/home/shop/pb.ini"},
                    JoinCase{"/", "pb.ini", "/pb.ini"},
                    JoinCase{"/home/shop/", "pb.ini", "/home/shop/pb.ini"},
                    JoinCase{"/home/shop\\", "pb.ini", "/home/shop/pb.ini"},
                    JoinCase{"\\home\\shop", "pb.ini", "/home/shop/pb.ini"},
                    JoinCase{"/home/shop", "sound\\1.wav", "/home/shop/sound/1.wav"},
                    JoinCase{"/home/shop", "\\zbd.txt", "/home/shop/zbd.txt"},
                    JoinCase{".", "pb.ini", "./pb.ini"}, JoinCase{"", "pb.ini", "pb.ini"},
                    JoinCase{"/home/商店", "帮助.chm", "/home/商店/帮助.chm"}));

class WorkingDirectory : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        before = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(before); }

    QString canonical(const QString& path) const { return QFileInfo(path).canonicalFilePath(); }

    QTemporaryDir dir;
    QString before;
};

TEST_F(WorkingDirectory, SetThenReadBack) {
    ASSERT_TRUE(setCurrentDirectory(dir.path()));
    EXPECT_EQ(currentDirectory(), canonical(dir.path()));
    EXPECT_FALSE(currentDirectory().endsWith('/'));
}

TEST_F(WorkingDirectory, RootHasItsSeparator) {
    ASSERT_TRUE(setCurrentDirectory("/"));
    EXPECT_EQ(currentDirectory(), "/");
}

TEST_F(WorkingDirectory, AcceptsBackslashes) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("sound"));
    ASSERT_TRUE(setCurrentDirectory(dir.path()));
    ASSERT_TRUE(setCurrentDirectory(".\\sound"));
    EXPECT_EQ(currentDirectory(), canonical(dir.filePath("sound")));
}

TEST_F(WorkingDirectory, MissingDirectoryFailsAndKeepsCurrent) {
    ASSERT_TRUE(setCurrentDirectory(dir.path()));
    EXPECT_FALSE(setCurrentDirectory(dir.filePath("missing")));
    EXPECT_EQ(currentDirectory(), canonical(dir.path()));
}

TEST(FileExists, FilesOnly) {
    QTemporaryDir dir;
    QFile file(dir.filePath("zbd.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(fileExists(dir.filePath("zbd.txt")));
    EXPECT_TRUE(fileExists(joinPath(dir.path().replace('/', '\\'), "zbd.txt")));
    EXPECT_FALSE(fileExists(dir.filePath("ZBD.txt.missing")));
    EXPECT_FALSE(fileExists(dir.path()));
}

}  // namespace
