#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/dw/DataWindow.h"
#include "platform/dw/DefinitionLoader.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"
#include "tableio/TableExport.h"
#include "tableio/TableImport.h"

using platform::Decimal;

namespace {

QByteArray readBytes(const QString& path) {
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    return in.readAll();
}

// A field descriptor as the dBASE III layout gives it: name in 11 bytes padded with NULs,
// type, 4 reserved bytes, length, decimals, 14 reserved bytes.
QByteArray descriptor(const char* name, char type, int length, int decimals) {
    QByteArray d(name);
    d.append(11 - d.size(), '\0');
    d += type;
    d += QByteArray(4, '\0');
    d += char(length);
    d += char(decimals);
    d += QByteArray(14, '\0');
    return d;
}

class DbaseFixture : public ::testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    testsupport::ScopedWindowTestHost host;
    QTemporaryDir folder;
};

// The bytes are written out from the format's published layout, not taken from our writer.
TEST_F(DbaseFixture, ExportMatchesTheDbase3LayoutByteForByte) {
    host.setToday(QDate(2024, 3, 9));
    platform::DataWindow dw;
    dw.setDefinition(platform::DefinitionLoader::parse(R"json({
        "name": "dw_layout", "style": "grid", "select": "SELECT xlh, dj, sl FROM pjb",
        "columns": [{"name": "xlh", "type": "char(6)"}, {"name": "dj", "type": "decimal(2)"},
                    {"name": "sl", "type": "long"}]})json",
                                                       QStringLiteral("dw_layout.json")));
    dw.insertRow(0);
    dw.setItem(1, 1, QStringLiteral("A1"));
    dw.setItem(1, 2, Decimal::fromUnits(1250, 2).toVariant());
    dw.setItem(1, 3, -3);
    dw.insertRow(0);
    dw.setItem(2, 1, QStringLiteral("主板"));
    dw.setItem(2, 3, 7);
    ASSERT_EQ(tableio::TableExport::saveAs(dw, path("layout.dbf"),
                                           tableio::TableExport::Format::Dbase3, true),
              1);

    QByteArray header(32, '\0');
    header[0] = 0x03;        // dBASE III without memo
    header[1] = char(124);   // last update 2024 (years since 1900)
    header[2] = 3;           // month
    header[3] = 9;           // day
    header[4] = 2;           // 32-bit record count
    header[8] = char(0x81);  // header length 32 + 3 * 32 + 1
    header[10] = 0x24;       // record length 1 + 6 + 18 + 11
    header[29] = 0x7A;       // language driver: GBK
    QByteArray expected = header;
    expected += descriptor("XLH", 'C', 6, 0);
    expected += descriptor("DJ", 'N', 18, 2);
    expected += descriptor("SL", 'N', 11, 0);
    expected += '\x0D';
    // Each record: the deletion flag, then text padded on the right, numbers on the left.
    expected += QByteArray(" ") + "A1    " + "             12.50" + "         -3";
    expected += QByteArray(" ") + "\xD6\xF7\xB0\xE5  " + QByteArray(18, ' ') + "          7";
    expected += '\x1A';
    EXPECT_EQ(readBytes(path("layout.dbf")).toHex(' '), expected.toHex(' '));
}

// parts_cp936.dbf was written by python3-dbf (see fixtures/README.md).
TEST_F(DbaseFixture, FileOfAnotherWriterImportsFieldForField) {
    platform::DataWindow dw(QStringLiteral("dw_sjdr"));
    ASSERT_EQ(
        tableio::TableImport::importFile(dw, QStringLiteral(TABLEIO_FIXTURES "/parts_cp936.dbf")),
        2);
    const QStringList first = {"",      "100001", "主板", "华硕",       "B660M 重炮手", "1099",
                               "900.5", "10",     "8",    "2024/01/02", "三年",         "LGA1700",
                               "",      "",       "",     "英特尔代理", "主板",         "950"};
    const QStringList second = {"", "100002", "CPU", "AMD", "R5 7600", "-5.5", "0", "0", "-1",
                                "", "",       "",    "",    "",        "",     "",  "",  ""};
    for (int c = 1; c <= 18; ++c) {
        EXPECT_EQ(dw.getItemString(1, c), first[c - 1]) << "row 1, column " << c;
        EXPECT_EQ(dw.getItemString(2, c), second[c - 1]) << "row 2, column " << c;
    }
    EXPECT_EQ(dw.getItemDecimal(1, QStringLiteral("dj")), Decimal::fromUnits(109900, 2));
    EXPECT_EQ(dw.getItemDecimal(2, QStringLiteral("dj")), Decimal::fromUnits(-550, 2));
    EXPECT_TRUE(dw.getItem(2, QStringLiteral("dhj")).isNull()) << "a blank number is null";
}

}  // namespace
