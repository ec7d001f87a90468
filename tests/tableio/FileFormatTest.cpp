#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/dw/DefinitionRegistry.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"
#include "tableio/DbaseFile.h"
#include "tableio/ExcelBook.h"
#include "tableio/TabText.h"

using tableio::DbaseFile;
using tableio::TabText;

namespace {

class FileFormats : public ::testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    void writeBytes(const QString& file, const QByteArray& bytes) const {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QByteArray readBytes(const QString& file) const {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    DbaseFile sample() const {
        DbaseFile table;
        table.fields = {{"XLH", 'C', 12, 0}, {"DJ", 'N', 18, 2}, {"PJMC", 'C', 16, 0}};
        table.records = {{"100001", "1099.00", "\xD6\xF7\xB0\xE5"}, {" lead", "-5.50", ""}};
        return table;
    }

    testsupport::ScopedWindowTestHost host;
    QTemporaryDir folder;
};

TEST_F(FileFormats, TableDefinitionsLoadWithoutFault) {
    const QStringList names = platform::DefinitionRegistry::compiledIn();
    for (const char* name :
         {"dw_sjdr", "dw_khdrdc_new", "dw_drdc_gys", "dw_drdc_czr", "dw_new_drdc_jk",
          "dw_drdc_pjmx", "dw_drdc_tree", "dw_drdc_tjpz", "dw_drdc_fyzb", "dw_drdc_pgb", "dw_csb",
          "dw_drdc_pp_dc", "dw_drdc_pp_dr", "dw_drdc_wx_dc", "dw_drdc_wx_dr"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    const QStringList faults = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(FileFormats, DbaseFileKeepsFieldsAndValuesAndIsMarkedDbase3Gbk) {
    ASSERT_EQ(sample().write(path("a.dbf"), {2024, 3, 9}), DbaseFile::Status::Ok);
    const QByteArray bytes = readBytes(path("a.dbf"));
    EXPECT_EQ(quint8(bytes[0]), 0x03);
    EXPECT_EQ(quint8(bytes[1]), 124);
    EXPECT_EQ(quint8(bytes[4]), 2) << "record count";
    EXPECT_EQ(quint8(bytes[29]), 0x7A) << "GBK language driver";
    EXPECT_EQ(bytes.back(), '\x1A');

    DbaseFile back;
    ASSERT_EQ(back.read(path("a.dbf")), DbaseFile::Status::Ok);
    ASSERT_EQ(back.fields.size(), 3);
    EXPECT_EQ(back.fields[1].name, QByteArray("DJ"));
    EXPECT_EQ(back.fields[1].type, 'N');
    EXPECT_EQ(back.fields[1].decimals, 2);
    EXPECT_EQ(back.records, sample().records) << "text keeps leading blanks, padding goes";
}

TEST_F(FileFormats, DbaseWriteRefusesAValueWiderThanItsField) {
    DbaseFile table = sample();
    table.records[0][0] = QByteArray(13, 'x');
    EXPECT_EQ(table.write(path("wide.dbf"), {2024, 1, 1}), DbaseFile::Status::CannotWrite);
    EXPECT_FALSE(QFile::exists(path("wide.dbf")));
}

// The writers hand their bytes to the disk a block at a time; a value refused after several
// blocks leaves the file the write was to replace as it was, with nothing beside it.
TEST_F(FileFormats, AWriteRefusedPartWayLeavesTheOldFileWhole) {
    DbaseFile table = sample();
    table.records.fill(table.records[0], 60000);
    table.records.last()[0] = QByteArray(13, 'x');
    const QString name = QStringLiteral("配件名称");
    const auto excel = [&](const QString& file) {
        return tableio::ExcelBook().write(file, 60000, 2, [&](int row, auto& cell) {
            return cell(QStringView(name)) &&
                   cell(row < 59999 ? QStringView(name) : QStringView(QString(128, u'主')));
        });
    };
    struct Case {
        const char* file;
        std::function<bool(const QString&)> write;
    };
    const Case cases[] = {
        {"old.dbf",
         [&](const QString& file) {
             return table.write(file, {2024, 1, 1}) == DbaseFile::Status::Ok;
         }},
        {"old.xls", excel},
    };
    for (const Case& c : cases) {
        const QString file = path(c.file);
        writeBytes(file, "the export of last week");
        EXPECT_FALSE(c.write(file)) << c.file;
        EXPECT_EQ(readBytes(file), QByteArray("the export of last week")) << c.file;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList{QString::fromLatin1(c.file)});
        QFile::remove(file);
    }
}

TEST_F(FileFormats, DbaseReadRejectsFilesThatAreNoStandardDbase3) {
    ASSERT_EQ(sample().write(path("good.dbf"), {2024, 1, 1}), DbaseFile::Status::Ok);
    const QByteArray good = readBytes(path("good.dbf"));
    QByteArray foxpro = good;
    foxpro[0] = char(0x30);
    QByteArray wrongRecordLength = good;
    wrongRecordLength[10] = char(good[10] + 1);
    QByteArray noTerminator = good;
    noTerminator[32 + 3 * 32] = 'x';
    QByteArray fewerDeclared = good;
    fewerDeclared[4] = 1;
    QByteArray badFlag = good;
    const int secondRecord = (32 + 3 * 32 + 1) + (1 + 12 + 18 + 16);
    badFlag[secondRecord] = '#';
    QByteArray unknownCodePage = good;
    unknownCodePage[29] = char(0xF0);
    struct Case {
        const char* name;
        QByteArray bytes;
        DbaseFile::Status status;
    };
    const Case cases[] = {
        {"empty", {}, DbaseFile::Status::Empty},
        {"text", "xlh\tpjmc\r\n100001\tCPU\r\n", DbaseFile::Status::NotDbase3},
        {"foxpro", foxpro, DbaseFile::Status::NotDbase3},
        {"truncated", good.left(good.size() - 20), DbaseFile::Status::Damaged},
        {"fewer records declared than held", fewerDeclared, DbaseFile::Status::Damaged},
        {"bytes after the end mark", good + "\x1A", DbaseFile::Status::Damaged},
        {"deletion flag neither blank nor star", badFlag, DbaseFile::Status::Damaged},
        {"unknown code page", unknownCodePage, DbaseFile::Status::UnknownCodePage},
        {"record length", wrongRecordLength, DbaseFile::Status::NotDbase3},
        {"no header end", noTerminator, DbaseFile::Status::NotDbase3},
        {"header only", good.left(32), DbaseFile::Status::NotDbase3},
    };
    for (const Case& c : cases) {
        writeBytes(path("bad.dbf"), c.bytes);
        DbaseFile table;
        EXPECT_EQ(table.read(path("bad.dbf")), c.status) << c.name;
        EXPECT_TRUE(table.records.isEmpty()) << c.name;
    }
    DbaseFile missing;
    EXPECT_EQ(missing.read(path("none.dbf")), DbaseFile::Status::CannotOpen);
    writeBytes(path("bad.dbf"), badFlag);
    DbaseFile flagged;
    EXPECT_EQ(flagged.read(path("bad.dbf")), DbaseFile::Status::Damaged);
    EXPECT_EQ(flagged.badRecord, 2u);
    writeBytes(path("plain.dbf"), good.chopped(1));
    DbaseFile withoutEndMark;
    EXPECT_EQ(withoutEndMark.read(path("plain.dbf")), DbaseFile::Status::Ok);
    EXPECT_EQ(withoutEndMark.records.size(), 2);
}

TEST_F(FileFormats, DeletedDbaseRecordsAreLeftOut) {
    ASSERT_EQ(sample().write(path("d.dbf"), {2024, 1, 1}), DbaseFile::Status::Ok);
    QByteArray bytes = readBytes(path("d.dbf"));
    bytes[32 + 3 * 32 + 1] = '*';
    writeBytes(path("d.dbf"), bytes);
    DbaseFile table;
    ASSERT_EQ(table.read(path("d.dbf")), DbaseFile::Status::Ok);
    ASSERT_EQ(table.records.size(), 1);
    EXPECT_EQ(table.records[0][0], QByteArray(" lead"));
}

TEST_F(FileFormats, TextFileIsGbkWithTabsAndCrLf) {
    TabText text;
    text.lines = {{u"配件名称", u"单价"}, {u"主板\t新", u"1.50"}};
    ASSERT_EQ(text.write(path("t.txt")), TabText::Status::Ok);
    EXPECT_EQ(readBytes(path("t.txt")),
              QByteArray("\xC5\xE4\xBC\xFE\xC3\xFB\xB3\xC6\t\xB5\xA5\xBC\xDB\r\n"
                         "\xD6\xF7\xB0\xE5 \xD0\xC2\t1.50\r\n"));
    TabText back;
    ASSERT_EQ(back.read(path("t.txt")), TabText::Status::Ok);
    ASSERT_EQ(back.lines.size(), 2);
    EXPECT_EQ(back.lines[1], (TabText::Line{u"主板 新", u"1.50"}));
}

TEST_F(FileFormats, TextReadTellsEmptyAndBinaryFiles) {
    struct Case {
        const char* name;
        QByteArray bytes;
        TabText::Status status;
    };
    const Case cases[] = {
        {"empty", {}, TabText::Status::Empty},
        {"nul bytes", QByteArray("ab\0cd", 5), TabText::Status::NotText},
        {"broken gbk", "\x81\x20\xFF", TabText::Status::NotText},
    };
    for (const Case& c : cases) {
        writeBytes(path("x.txt"), c.bytes);
        TabText text;
        EXPECT_EQ(text.read(path("x.txt")), c.status) << c.name;
    }
}

}  // namespace
