#include "platform/sys/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "GbkLookalikes.h"

using testsupport::gbk;

namespace {

using platform::profileString;
using platform::setProfileString;

class ProfileWrite : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path() const { return dir.filePath("pb.ini"); }

    void writeFile(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(PROFILE_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

const QByteArray settings =
    gbk("; shop settings\n"
        "[database]\n"
        "dbms=SQLite\n"
        "\n"
        "[Other]\n"
        "Footer = 公司地址：\n"
        "; tax in percent\n"
        "SL=6\n"
        "\n"
        "[printer]\n"
        "copies=1\n");

TEST_F(ProfileWrite, ReplacesValueInPlaceKeepingKeySpellingAndEveryOtherLine) {
    writeFile(settings);
    EXPECT_EQ(setProfileString(path(), "other", "sl", "8.5"), 1);
    QByteArray expected = settings;
    expected.replace("SL=6\n", "SL=8.5\n");
    EXPECT_EQ(readFile(), expected);
}

TEST_F(ProfileWrite, AppendsMissingKeyAfterLastKeyOfItsSection) {
    writeFile(settings);
    EXPECT_EQ(setProfileString(path(), "OTHER", "smsz", "1"), 1);
    QByteArray expected = settings;
    expected.replace("SL=6\n", "SL=6\nsmsz=1\n");
    EXPECT_EQ(readFile(), expected);
}

TEST_F(ProfileWrite, AppendsMissingSectionAtEnd) {
    writeFile(settings);
    EXPECT_EQ(setProfileString(path(), "colors", "back", "white"), 1);
    EXPECT_EQ(readFile(), settings + "[colors]\nback=white\n");
}

TEST_F(ProfileWrite, CreatesMissingFileInGbk) {
    EXPECT_EQ(setProfileString(path(), "other", "footer", "维修电话：  "), 1);
    EXPECT_EQ(readFile().toHex(), ("[other]\nfooter=" + gbk("维修电话：") + "\n").toHex());
    EXPECT_EQ(profileString(path(), "other", "footer", ""), "维修电话：");
}

TEST_F(ProfileWrite, TerminatesUnterminatedLastLineBeforeAppending) {
    writeFile("[other]\nsl=6");
    EXPECT_EQ(setProfileString(path(), "other", "csh", "1"), 1);
    EXPECT_EQ(readFile(), QByteArray("[other]\nsl=6\ncsh=1\n"));
}

TEST_F(ProfileWrite, KeepsCrlfLineEnds) {
    writeFile("[database]\r\ndbms=SQLite\r\n[other]\r\nsl=6\r\n");
    EXPECT_EQ(setProfileString(path(), "other", "sl", "7"), 1);
    EXPECT_EQ(setProfileString(path(), "database", "servername", "shop"), 1);
    EXPECT_EQ(setProfileString(path(), "new", "k", "v"), 1);
    EXPECT_EQ(readFile(), QByteArray("[database]\r\ndbms=SQLite\r\nservername=shop\r\n"
                                     "[other]\r\nsl=7\r\n[new]\r\nk=v\r\n"));
}

// The same settings written by iconv in GBK, UTF-8 with and without its byte-order mark and
// UTF-16LE with its mark. Each reads alike, and a write leaves a GBK file: a GBK file keeps its
// other lines byte for byte, a file in another encoding their text.
TEST_F(ProfileWrite, FilesInEveryEncodingReadAlikeAndAreWrittenInGbk) {
    const QByteArray gbkFile = fixture("pb_gbk.ini");
    ASSERT_TRUE(QByteArrayView(gbkFile).isValidUtf8()) << "GBK bytes that look like UTF-8";
    const QByteArray written = gbkFile + "footer2=" + gbk("转 原装") + "\r\n";
    for (const char* name :
         {"pb_gbk.ini", "pb_utf8.ini", "pb_utf8_bom.ini", "pb_utf16le_bom.ini"}) {
        SCOPED_TRACE(name);
        writeFile(fixture(name));
        EXPECT_EQ(profileString(path(), "other", "footer", "-"), "魏巍 韦唯");
        EXPECT_EQ(profileString(path(), "other", "footer1", "-"), "原装");
        EXPECT_EQ(profileString(path(), "other", "sl", "-"), "6");
        EXPECT_EQ(setProfileString(path(), "other", "footer2", "转 原装"), 1);
        EXPECT_EQ(readFile().toHex(), written.toHex());
        EXPECT_EQ(profileString(path(), "other", "footer2", "-"), "转 原装");
    }
}

// A line of a UTF-8 file that GBK cannot hold could not be written back, so nothing is written.
TEST_F(ProfileWrite, FileWithALineGbkCannotHoldIsLeftAsItWas) {
    const QByteArray utf8 = QString("; 本店 \U0001F600\n[other]\nsl=6\n").toUtf8();
    writeFile(utf8);
    EXPECT_EQ(profileString(path(), "other", "sl", "-"), "6");
    EXPECT_EQ(setProfileString(path(), "other", "sl", "7"), -1);
    EXPECT_EQ(readFile(), utf8);
}

// "; 注释：本店设置" / "[other]" / "footer=公司地址：" / "sl=6" in GBK.
const QByteArray gbkSettings =
    QByteArray("; ") + QByteArray::fromHex("d7a2cacda3bab1beb5eac9e8d6c3") +
    "\r\n[other]\r\nfooter=" + QByteArray::fromHex("b9abcbbeb5d8d6b7a3ba") + "\r\nsl=6\r\n";

TEST_F(ProfileWrite, GbkFileStaysGbkByteForByte) {
    writeFile(gbkSettings);
    EXPECT_EQ(setProfileString(path(), "other", "footer", "维修电话："), 1);
    QByteArray expected = gbkSettings;
    expected.replace(QByteArray::fromHex("b9abcbbeb5d8d6b7a3ba"),
                     QByteArray::fromHex("ceacd0deb5e7bbb0a3ba"));
    EXPECT_EQ(readFile().toHex(), expected.toHex());
    EXPECT_EQ(profileString(path(), "other", "footer", ""), "维修电话：");
}

TEST_F(ProfileWrite, GbkFileRefusesCharacterOutsideGbk) {
    writeFile(gbkSettings);
    EXPECT_EQ(setProfileString(path(), "other", "footer", "电话 \U0001F4DE"), -1);
    EXPECT_EQ(readFile().toHex(), gbkSettings.toHex());
}

TEST_F(ProfileWrite, RefusesLineBreakInValue) {
    writeFile(settings);
    EXPECT_EQ(setProfileString(path(), "other", "footer", "a\n[database]\ndbms=x"), -1);
    EXPECT_EQ(readFile(), settings);
}

TEST_F(ProfileWrite, UnwritablePathReturnsMinusOne) {
    EXPECT_EQ(setProfileString(dir.filePath("missing/pb.ini"), "other", "sl", "6"), -1);
    writeFile(settings);
    EXPECT_EQ(setProfileString(path() + "/pb.ini", "other", "sl", "6"), -1);
    EXPECT_EQ(readFile(), settings);
}

TEST_F(ProfileWrite, ValuesReadBackAsWritten) {
    EXPECT_EQ(setProfileString(path(), "other", "expr", "a=b"), 1);
    EXPECT_EQ(setProfileString(path(), "other", "padded", "  x y  "), 1);
    EXPECT_EQ(setProfileString(path(), "other", "empty", ""), 1);
    EXPECT_EQ(profileString(path(), "other", "expr", "-"), "a=b");
    EXPECT_EQ(profileString(path(), "other", "padded", "-"), "x y");
    EXPECT_EQ(profileString(path(), "other", "empty", "-"), "");
}

TEST_F(ProfileWrite, BackslashSeparatedPathIsAccepted) {
    const QString windowsStyle =
        QDir::toNativeSeparators(dir.path()).replace('/', '\\') + "\\pb.ini";
    EXPECT_EQ(setProfileString(windowsStyle, "other", "csh", "0"), 1);
    EXPECT_EQ(readFile(), QByteArray("[other]\ncsh=0\n"));
}

}  // namespace
