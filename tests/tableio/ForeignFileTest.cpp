#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include "GbkLookalikes.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/DefinitionLoader.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"
#include "tableio/DbaseFile.h"
#include "tableio/TableExport.h"
#include "tableio/TableImport.h"

using tableio::DbaseFile;
using tableio::TableImport;
using testsupport::gbk;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(TABLEIO_FIXTURES "/") + QString::fromLatin1(name);
}

QByteArray bytesOf(const QString& path) {
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    return in.readAll();
}

// A list of one text column, as wide as the widest text below.
void makeTextList(platform::DataWindow& dw) {
    dw.setDefinition(platform::DefinitionLoader::parse(
        R"json({"name": "dw_texts", "style": "grid", "select": "SELECT mc FROM texts",
                "columns": [{"name": "mc", "type": "char(2000)"}]})json",
        QStringLiteral("dw_texts.json")));
}

class ForeignFiles : public ::testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    void writeBytes(const QString& file, const QByteArray& bytes) const {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // The values of `column` in every row of `dw`.
    static QStringList columnOf(const platform::DataWindow& dw, const char* column) {
        QStringList values;
        for (int row = 1; row <= dw.rowCount(); ++row)
            values << dw.getItemString(row, QString::fromLatin1(column));
        return values;
    }

    testsupport::ScopedWindowTestHost host;
    QTemporaryDir folder;
};

// iconv wrote the same operators in GBK (whose bytes of 魏巍 and 韦唯 are valid UTF-8), UTF-8
// with and without its byte-order mark, and UTF-16LE with its mark.
TEST_F(ForeignFiles, OperatorsFileReadsAlikeInEveryEncoding) {
    ASSERT_TRUE(QByteArrayView(bytesOf(fixture("operators_gbk.txt"))).isValidUtf8());
    for (const char* name : {"operators_gbk.txt", "operators_utf8.txt", "operators_utf8_bom.txt",
                             "operators_utf16le_bom.txt"}) {
        SCOPED_TRACE(name);
        platform::DataWindow dw(QStringLiteral("dw_drdc_czr"));
        ASSERT_EQ(TableImport::importFile(dw, fixture(name)), 2);
        EXPECT_EQ(columnOf(dw, "code"), (QStringList{"0101", "0102"}));
        EXPECT_EQ(columnOf(dw, "name"), (QStringList{"魏巍", "韦唯"}));
        EXPECT_EQ(columnOf(dw, "password"), (QStringList{"ww0101", "ww0102"}));
    }
}

// Every GB2312 character whose GBK bytes are valid UTF-8 and every such text of the demo shop,
// one a line, then all of them on one line.
TEST_F(ForeignFiles, GbkTextsThatAreValidUtf8ImportAsGbk) {
    QStringList texts;
    for (QChar c : testsupport::gb2312LookingLikeUtf8())
        texts << QString(c);
    texts << testsupport::demoTextsLookingLikeUtf8();
    texts << texts.join(QString());
    QByteArray file;
    for (const QString& text : texts)
        file += gbk(text) + "\r\n";
    ASSERT_TRUE(QByteArrayView(file).isValidUtf8());
    writeBytes(path("texts.txt"), file);
    platform::DataWindow dw;
    makeTextList(dw);
    ASSERT_EQ(TableImport::importFile(dw, path("texts.txt")), texts.size());
    EXPECT_EQ(columnOf(dw, "mc"), texts);
}

// LibreOffice ("Unicode" text, UTF-16LE) and Gnumeric (GBK) saved the same sheet as tab text,
// quoting the cells that hold a quote, a tab or a line break. Read as the spreadsheet meant it,
// the first cell that holds a tab is found in its own line and column, and refused: the shop
// keeps no control characters, which an export could not write back.
TEST_F(ForeignFiles, SpreadsheetTextReadsAsTheSpreadsheetMeantIt) {
    for (const char* name : {"suppliers_libreoffice_utf16.txt", "suppliers_gnumeric_gbk.txt"}) {
        SCOPED_TRACE(name);
        platform::DataWindow dw(QStringLiteral("dw_drdc_gys"));
        QString why;
        EXPECT_EQ(TableImport::importFile(dw, fixture(name), &why), -4);
        EXPECT_EQ(why, QStringLiteral("第2行第2列（公司地址）的值不能导入。"));
        EXPECT_EQ(dw.rowCount(), 0);
    }
    writeBytes(path("quoted.txt"), gbk(QStringLiteral("\"华鼎\"\"电子\"\"科技\"\t深圳市福田区\r\n"
                                                      "捷讯数码\t\"天河区 \"\"岗顶\"\"\"\r\n")));
    platform::DataWindow dw(QStringLiteral("dw_drdc_gys"));
    ASSERT_EQ(TableImport::importFile(dw, path("quoted.txt")), 2);
    EXPECT_EQ(columnOf(dw, "gsmc"), (QStringList{"华鼎\"电子\"科技", "捷讯数码"}));
    EXPECT_EQ(columnOf(dw, "gsdz"), (QStringList{"深圳市福田区", "天河区 \"岗顶\""}));
}

// The program never quotes, so its own values that start or end with a quote come back as they
// were, each file on its own.
TEST_F(ForeignFiles, OwnExportsWithQuotesReadAsBefore) {
    const QList<QStringList> exports = {
        {"\"i5\""},
        {"\"双核\" 盒装"},
        {"a\"\"b", "\"a\"\"b"},
        {"\"a\"\"b", "\""},
        {"\"", "x\"", "27\""},
        {"\"\"", "\"x\"\"\" y"},
        {"\"特价", "显示器 27\"", "plain"},
    };
    for (const QStringList& values : exports) {
        SCOPED_TRACE(values.join(u'|').toStdString());
        platform::DataWindow out;
        makeTextList(out);
        for (const QString& value : values)
            out.setItem(out.insertRow(0), 1, value);
        ASSERT_EQ(tableio::TableExport::saveAs(out, path("own.txt"),
                                               tableio::TableExport::Format::Text, true),
                  1);
        platform::DataWindow back;
        makeTextList(back);
        EXPECT_EQ(TableImport::importFile(back, path("own.txt")), values.size());
        EXPECT_EQ(columnOf(back, "mc"), values);
    }
}

struct DbaseCase {
    const char* name;
    const char* file;
    int code;
    const char* column = nullptr;  // checked in the first row when set
    const char* expected = nullptr;
    const char* why = "";
};

void PrintTo(const DbaseCase& c, std::ostream* out) {
    *out << c.name;
}

class ForeignDbase : public ForeignFiles, public ::testing::WithParamInterface<DbaseCase> {};

// python3-dbf wrote the files in the code pages their headers name.
TEST_P(ForeignDbase, ReadsOnlyWhatItCanReadExactly) {
    const DbaseCase& c = GetParam();
    platform::DataWindow dw(QStringLiteral("dw_sjdr"));
    QString why = QStringLiteral("not set");
    EXPECT_EQ(TableImport::importFile(dw, fixture(c.file), &why), c.code);
    EXPECT_EQ(why, QString::fromUtf8(c.why));
    EXPECT_EQ(dw.rowCount(), std::max(c.code, 0));
    if (c.column && dw.rowCount() > 0) {
        EXPECT_EQ(dw.getItemString(1, QString::fromLatin1(c.column)),
                  QString::fromUtf8(c.expected));
    }
}

const DbaseCase dbaseCases[] = {
    {"windows_1252", "parts_cp1252.dbf", 1, "pjmc", "Carte mère"},
    {"dos_866", "parts_cp866.dbf", 1, "gg", "Материнская плата"},
    {"dos_437", "parts_cp437.dbf", 1, "gg", "NH-D15 à ventilateur"},
    {"dos_850_beyond_gbk", "parts_cp850.dbf", -4, nullptr, nullptr,
     "第1行的字段PJMC有GBK不能保存的字符。"},
    {"gbk", "parts_cp936.dbf", 2, "gg", "B660M 重炮手"},
    {"memo_field", "memo.dbf", -10, nullptr, nullptr, "备注字段BZ的内容不在此文件中，不能导入。"},
};

INSTANTIATE_TEST_SUITE_P(Files, ForeignDbase, ::testing::ValuesIn(dbaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A logical field's unknown value, '?' or blank, is no value.
TEST_F(ForeignFiles, UnknownLogicalValuesAreNull) {
    QByteArray bytes = bytesOf(fixture("flags.dbf"));
    const int last = int(bytes.indexOf('?', bytes.size() - 2));
    ASSERT_GT(last, 0);
    writeBytes(path("flags.dbf"), bytes);
    bytes[last] = ' ';
    writeBytes(path("blank.dbf"), bytes);
    for (const char* name : {"flags.dbf", "blank.dbf"}) {
        SCOPED_TRACE(name);
        platform::DataWindow dw;
        dw.setDefinition(platform::DefinitionLoader::parse(
            R"json({"name": "dw_flags", "style": "grid", "select": "SELECT code, name, ok FROM f",
                    "columns": [{"name": "code", "type": "char(4)"},
                                {"name": "name", "type": "char(10)"},
                                {"name": "ok", "type": "char(1)"}]})json",
            QStringLiteral("dw_flags.json")));
        ASSERT_EQ(TableImport::importFile(dw, path(name)), 3);
        EXPECT_EQ(dw.getItemString(1, 3), QStringLiteral("T"));
        EXPECT_EQ(dw.getItemString(2, 3), QStringLiteral("F"));
        EXPECT_TRUE(dw.getItem(3, 3).isNull());
    }
}

// The records of python3-dbf's file, its header changed as a damaged file's would be.
TEST_F(ForeignFiles, DamagedOrUnknownDbaseFilesAreRefusedAndSayWhy) {
    const QByteArray good = bytesOf(fixture("parts_cp936.dbf"));
    const int headerLength = quint8(good[8]) | quint8(good[9]) << 8;
    const int recordLength = quint8(good[10]) | quint8(good[11]) << 8;
    QByteArray fewerDeclared = good;
    fewerDeclared[4] = 1;
    QByteArray moreDeclared = good;
    moreDeclared[4] = 3;
    QByteArray badFlag = good;
    badFlag[headerLength + recordLength] = 'x';
    QByteArray unknownCodePage = good;
    unknownCodePage[29] = char(0xF0);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"fewer records declared", fewerDeclared, "文件已损坏：文件长度与记录数不符。"},
        {"more records declared", moreDeclared, "文件已损坏：文件长度与记录数不符。"},
        {"deletion flag", badFlag, "文件已损坏：第2条记录的删除标记无效。"},
        {"code page", unknownCodePage, "文件的代码页标记0xF0无法识别。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("parts.dbf"), c.bytes);
        platform::DataWindow dw(QStringLiteral("dw_sjdr"));
        QString why;
        EXPECT_EQ(TableImport::importFile(dw, path("parts.dbf"), &why), -10);
        EXPECT_EQ(why, QString::fromUtf8(c.why));
        EXPECT_EQ(dw.rowCount(), 0);
    }
}

// GBK reads these bytes only as private-use characters: broken text, as other broken GBK is.
TEST_F(ForeignFiles, GbkThatReadsAsPrivateUseIsBrokenText) {
    for (const QByteArray& broken :
         {QByteArray("\xFF"), QByteArray("\xA1\xA0"), QByteArray("CPU\xAA\xA1"),
          QByteArray("\xA8\xBF"), QByteArray("\x81\x20")}) {
        SCOPED_TRACE(broken.toHex().toStdString());
        DbaseFile file;
        file.fields = {{"COMPUTE_00", 'C', 1, 0}, {"XLH", 'C', 12, 0}, {"PJMC", 'C', 16, 0}};
        file.records = {{"", "100001", gbk(QStringLiteral("主板"))}, {"", "100002", broken}};
        ASSERT_EQ(file.write(path("parts.dbf"), {2024, 1, 1}), DbaseFile::Status::Ok);
        platform::DataWindow dw(QStringLiteral("dw_sjdr"));
        QString why;
        EXPECT_EQ(TableImport::importFile(dw, path("parts.dbf"), &why), -4);
        EXPECT_EQ(why, QStringLiteral("第2行的字段PJMC文字已损坏。"));
        writeBytes(path("parts.txt"), "\t100002\t" + broken + "\r\n");
        EXPECT_EQ(TableImport::importFile(dw, path("parts.txt")), -8);
        EXPECT_EQ(dw.rowCount(), 0);
    }
}

}  // namespace
