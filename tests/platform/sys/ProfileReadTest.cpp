#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::profileString;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const char* const shopIni =
    "; shop settings\n"
    "[Database]\n"
    "DBMS = SQLite\n"
    "database=shop.db\n"
    "\n"
    "  [ other ]  \n"
    "; sl=7\n"
    "footer=公司地址：  维修电话：\n"
    "sl = 6 \n"
    "expr=a=b\n"
    "quoted=\"  padded  \"\n"
    "half='open\n"
    "empty=\n"
    "no equals sign\n"
    "[other2]\n"
    "sl=9\n"
    "[other]\n"
    "ver=duplicate section\n";

struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRead : public testing::TestWithParam<ReadCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writeFile(path(), shopIni);
    }
    QString path() const { return dir.filePath("pb.ini"); }

    QTemporaryDir dir;
};

TEST_P(ProfileRead, FindsValueOrDefault) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(profileString(path(), QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                            QString::fromUtf8(c.defaultValue)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(ReadCase{"exact names", "other", "sl", "x", "6"},
                    ReadCase{"section in other case", "OTHER", "sl", "x", "6"},
                    ReadCase{"key in other case", "database", "dbms", "x", "SQLite"},
                    ReadCase{"names with blanks around", " Other ", " SL ", "x", "6"},
                    ReadCase{"value with equals sign", "other", "expr", "x", "a=b"},
                    ReadCase{"chinese value keeps inner blanks", "other", "footer", "x",
                             "公司地址：  维修电话："},
                    ReadCase{"enclosing quotes dropped", "other", "quoted", "x", "  padded  "},
                    ReadCase{"lone quote kept", "other", "half", "x", "'open"},
                    ReadCase{"empty value is not missing", "other", "empty", "x", ""},
                    ReadCase{"missing key", "other", "smsz", "0", "0"},
                    ReadCase{"missing section", "printer", "sl", "6", "6"},
                    ReadCase{"key of another section", "other", "database", "none", "none"},
                    ReadCase{"section ends at next header", "other2", "sl", "x", "9"},
                    ReadCase{"commented key ignored", "other", "; sl", "x", "x"},
                    ReadCase{"line without equals sign", "other", "no equals sign", "x", "x"},
                    ReadCase{"first of duplicate sections", "other", "ver", "4.4.3", "4.4.3"},
                    ReadCase{"default loses trailing blanks", "other", "tax", "6.0  ", "6.0"}),
    [](const testing::TestParamInfo<ReadCase>& info) {
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST(ProfileReadFile, MissingFileGivesDefault) {
    QTemporaryDir dir;
    EXPECT_EQ(profileString(dir.filePath("pb.ini"), "other", "ver", "4.4.3"), "4.4.3");
}

TEST(ProfileReadFile, DirectoryGivesDefault) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("pb.ini"));
    EXPECT_EQ(profileString(dir.filePath("pb.ini"), "other", "sl", "6"), "6");
}

TEST(ProfileReadFile, BackslashPathAndBareNameResolveAgainstWorkingDirectory) {
    QTemporaryDir dir;
    writeFile(dir.filePath("pb.ini"), "[other]\nver=5.0\n");
    const QString before = platform::currentDirectory();
    ASSERT_TRUE(platform::setCurrentDirectory(dir.path()));
    const QString bare = profileString("pb.ini", "other", "ver", "4.4.3");
    const QString dotted = profileString(".\\pb.ini", "other", "ver", "4.4.3");
    platform::setCurrentDirectory(before);
    EXPECT_EQ(bare, "5.0");
    EXPECT_EQ(dotted, "5.0");
    QString windowsStyle = dir.path() + "\\pb.ini";
    EXPECT_EQ(profileString(windowsStyle, "other", "ver", "4.4.3"), "5.0");
}

TEST(ProfileReadFile, GbkFileIsDecoded) {
    QTemporaryDir dir;
    // "[公司塢]" / "footer=地址": the trail byte of 塢 is ']', which must not end the header.
    writeFile(dir.filePath("pb.ini"), QByteArray::fromHex("5bb9abcbbe895d5d0a") +
                                          "footer=" + QByteArray::fromHex("b5d8d6b70a"));
    EXPECT_EQ(profileString(dir.filePath("pb.ini"), "公司塢", "footer", "x"), "地址");
}

TEST(ProfileReadFile, Utf8BomAndCrlfAreNotPartOfNames) {
    QTemporaryDir dir;
    writeFile(dir.filePath("pb.ini"), "\xEF\xBB\xBF[other]\r\nsl=7\r\n");
    EXPECT_EQ(profileString(dir.filePath("pb.ini"), "other", "sl", "6"), "7");
}

}  // namespace
