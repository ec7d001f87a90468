#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <freexl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "platform/db/ItemView.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextPrinters.h"
#include "tableio/ExcelBook.h"

using platform::Decimal;
using tableio::ExcelBook;

namespace {

// A workbook as libfreexl, a reader we did not write, sees it.
class FreexlBook {
  public:
    explicit FreexlBook(const QString& path) {
        opened_ = freexl_open(QFile::encodeName(path).constData(), &handle_);
        if (opened_ == FREEXL_OK)
            selected_ = freexl_select_active_worksheet(handle_, 0);
    }
    bool selectSheet(unsigned short sheet) {
        return freexl_select_active_worksheet(handle_, sheet) == FREEXL_OK;
    }
    QString sheetName(unsigned short sheet) const {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle_, sheet, &name);
        return QString::fromUtf8(name);
    }
    ~FreexlBook() {
        if (handle_)
            freexl_close(handle_);
    }
    FreexlBook(const FreexlBook&) = delete;
    FreexlBook& operator=(const FreexlBook&) = delete;

    bool isOpen() const { return opened_ == FREEXL_OK && selected_ == FREEXL_OK; }
    unsigned info(unsigned short what) const {
        unsigned value = 0;
        freexl_get_info(handle_, what, &value);
        return value;
    }
    std::pair<unsigned, unsigned> dimensions() const {
        unsigned rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle_, &rows, &columns);
        return {rows, columns};
    }
    // Text as QString, numbers as double, an empty cell as a null QVariant.
    QVariant cell(unsigned row, unsigned short column) const {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle_, row, column, &value) != FREEXL_OK)
            return QStringLiteral("<unreadable>");
        switch (value.type) {
            case FREEXL_CELL_NULL:
                return {};
            case FREEXL_CELL_INT:
                return double(value.value.int_value);
            case FREEXL_CELL_DOUBLE:
                return value.value.double_value;
            default:
                return QString::fromUtf8(value.value.text_value);
        }
    }

  private:
    const void* handle_ = nullptr;
    int opened_ = FREEXL_FILE_NOT_FOUND;
    int selected_ = FREEXL_BIFF_UNSELECTED_SHEET;
};

// A sheet as a reader sees it: its name and its rows, text as QString, numbers as double.
struct SheetRead {
    QString name;
    QList<QVariantList> rows;
    bool operator==(const SheetRead&) const = default;
};

QList<SheetRead> readWithFreexl(const QString& path) {
    FreexlBook book(path);
    QList<SheetRead> sheets;
    if (!book.isOpen())
        return sheets;
    for (unsigned short s = 0; s < book.info(FREEXL_BIFF_SHEET_COUNT); ++s) {
        SheetRead sheet{book.sheetName(s), {}};
        book.selectSheet(s);
        const auto [rows, columns] = book.dimensions();
        for (unsigned r = 0; r < rows; ++r) {
            QVariantList row;
            for (unsigned short c = 0; c < columns; ++c)
                row << book.cell(r, c);
            sheet.rows << row;
        }
        sheets << sheet;
    }
    return sheets;
}

// xlrd refuses a BIFF5 sheet past row 16,384; it is found where python3-xlrd is installed
// (scripts/setup installs it), whichever python3 comes first on the path.
QString pythonWithXlrd() {
    for (const QString& python : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
        if (probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return python;
    }
    return {};
}

constexpr char xlrdDump[] = R"py(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
json.dump([{"name": s.name, "rows": [s.row_values(r) for r in range(s.nrows)]}
           for s in book.sheets()], sys.stdout)
)py";

// Empty when xlrd does not open the file; its complaint goes to `error`.
QList<SheetRead> readWithXlrd(const QString& python, const QString& path, QString& error) {
    QProcess xlrd;
    xlrd.start(python, {QStringLiteral("-c"), QString::fromLatin1(xlrdDump), path});
    xlrd.waitForFinished(60000);
    error = QString::fromUtf8(xlrd.readAllStandardError());
    QList<SheetRead> sheets;
    for (const QJsonValue& sheet : QJsonDocument::fromJson(xlrd.readAllStandardOutput()).array()) {
        SheetRead read{sheet[QStringLiteral("name")].toString(), {}};
        for (const QJsonValue& row : sheet[QStringLiteral("rows")].toArray()) {
            QVariantList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << (cell.isString() && cell.toString().isEmpty() ? QVariant()
                                                                       : cell.toVariant());
            read.rows << cells;
        }
        sheets << read;
    }
    return sheets;
}

QVariant amount(qint64 units, int scale) {
    return Decimal::fromUnits(units, scale).toVariant();
}

class ExcelWorkbook : public ::testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Writes `rows` as the cells, as wide as the widest row.
    static bool write(const ExcelBook& book, const QString& path, const QList<QVariantList>& rows) {
        int columns = 0;
        for (const QVariantList& row : rows)
            columns = std::max(columns, int(row.size()));
        return book.write(path, int(rows.size()), columns, [&](int r, ExcelBook::RowWriter& cell) {
            for (int c = 0; c < columns; ++c) {
                const platform::ItemView value =
                    c < rows[r].size() ? platform::itemView(rows[r][c]) : platform::ItemView();
                if (!std::visit(cell, value))
                    return false;
            }
            return true;
        });
    }
    QTemporaryDir folder;
};

TEST_F(ExcelWorkbook, IsAnExcel5CompoundDocumentInCodePage936) {
    ASSERT_TRUE(write(ExcelBook(), path("a.xls"), {{QStringLiteral("配件名称")}}));
    QFile file(path("a.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) << "not a ZIP package";
    FreexlBook read(path("a.xls"));
    ASSERT_TRUE(read.isOpen());
    EXPECT_EQ(read.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_5));
    EXPECT_EQ(read.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_CP936));
    EXPECT_EQ(read.info(FREEXL_BIFF_SHEET_COUNT), 1u);
}

TEST_F(ExcelWorkbook, ReadsBackCellForCell) {
    ExcelBook book;
    book.decimals = {0, 2, 0, 3};
    const QList<QVariantList> rows = {
        {QStringLiteral("配件名称"), QStringLiteral("单价"), QStringLiteral("库存量"),
         QStringLiteral("重量")},
        {QStringLiteral("主板"), amount(-550, 2), qint64(-3), amount(1234, 3)},
        {QStringLiteral("显示卡 RTX"), amount(109925, 2), qint64(2147483647), QVariant()},
        {QVariant(), amount(999999999999999, 2), qint64(0), amount(-1, 3)},
        {QStringLiteral("a\"b'c"), amount(10, 2), QVariant(), amount(5, 0)},
    };
    ASSERT_TRUE(write(book, path("cells.xls"), rows));
    FreexlBook read(path("cells.xls"));
    ASSERT_TRUE(read.isOpen());
    EXPECT_EQ(read.dimensions(), std::make_pair(5u, 4u));
    for (unsigned r = 0; r < 5; ++r) {
        for (unsigned short c = 0; c < 4; ++c) {
            const QVariant& written = rows[r][c];
            const QVariant cell = read.cell(r, c);
            if (written.isNull())
                EXPECT_TRUE(cell.isNull()) << r << "," << c;
            else if (written.typeId() == QMetaType::QString)
                EXPECT_EQ(cell.toString(), written.toString()) << r << "," << c;
            else if (written.typeId() == QMetaType::LongLong)
                EXPECT_EQ(cell.toDouble(), written.toDouble()) << r << "," << c;
            else
                EXPECT_DOUBLE_EQ(cell.toDouble(), written.value<Decimal>().toDouble())
                    << r << "," << c;
        }
    }
}

// 65,000 rows of 18 columns make a stream of about 20 MB, whose FAT no longer fits the
// header's 109 slots; without headings they fill three sheets of 16,384 rows and part of a
// fourth.
TEST_F(ExcelWorkbook, SixtyFiveThousandRowsReadBackAcrossSheets) {
    constexpr int rows = 65000;
    constexpr int columns = 18;
    QList<QVariantList> values;
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << (c % 3 == 0 ? QVariant(QStringLiteral("配件%1-%2").arg(r).arg(c))
                               : amount(qint64(r) * 100 + c - 900, 2));
        values << row;
    }
    ASSERT_TRUE(write(ExcelBook(), path("big.xls"), values));
    EXPECT_GT(QFileInfo(path("big.xls")).size(), 109 * 128 * 512) << "needs DIFAT sectors";
    FreexlBook read(path("big.xls"));
    ASSERT_TRUE(read.isOpen());
    ASSERT_EQ(read.info(FREEXL_BIFF_SHEET_COUNT), 4u);
    int mismatches = 0;
    for (unsigned short sheet = 0; sheet < 4; ++sheet) {
        ASSERT_TRUE(read.selectSheet(sheet));
        const int first = sheet * ExcelBook::rowsPerSheet;
        const int count = std::min(ExcelBook::rowsPerSheet, rows - first);
        EXPECT_EQ(read.dimensions(), std::make_pair(unsigned(count), unsigned(columns))) << sheet;
        for (int r = 0; r < count; ++r) {
            for (int c = 0; c < columns; ++c) {
                const QVariant cell = read.cell(unsigned(r), (unsigned short)c);
                const QVariant& written = values[first + r][c];
                const bool same = c % 3 == 0
                                      ? cell.toString() == written.toString()
                                      : cell.toDouble() == written.value<Decimal>().toDouble();
                if (!same && mismatches++ == 0)
                    ADD_FAILURE() << "first mismatch at sheet " << sheet << ", " << r << "," << c;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Every sheet holds 16,384 rows, the first of them the headings: a list one row longer than
// a sheet goes on to a second sheet, and one of twice that length less one to a third.
TEST_F(ExcelWorkbook, LongListsContinueOnFurtherSheetsEachWithTheHeadings) {
    ExcelBook book;
    book.headings = {QStringLiteral("系列号"), QStringLiteral("单价")};
    book.decimals = {0, 2};
    const auto partNumber = [](int row) { return QStringLiteral("配件%1").arg(row); };
    const auto price = [](int row) { return Decimal::fromUnits(qint64(row) * 10 + 5, 2); };
    const QString python = pythonWithXlrd();
    struct Case {
        int rows;
        QList<int> rowsPerSheet;
    };
    const Case cases[] = {
        {16383, {16383}},
        {16384, {16383, 1}},
        {16385, {16383, 2}},
        {2 * 16383 + 1, {16383, 16383, 1}},
    };
    for (const Case& c : cases) {
        const QString file = path("list.xls");
        ASSERT_TRUE(book.write(file, c.rows, 2, [&](int row, ExcelBook::RowWriter& cell) {
            const QString number = partNumber(row);
            return cell(QStringView(number)) && cell(price(row));
        })) << c.rows;
        QList<SheetRead> expected;
        int row = 0;
        for (int count : c.rowsPerSheet) {
            SheetRead sheet{QStringLiteral("Sheet%1").arg(expected.size() + 1),
                            {{book.headings[0], book.headings[1]}}};
            for (int end = row + count; row < end; ++row)
                sheet.rows << QVariantList{partNumber(row), price(row).toDouble()};
            expected << sheet;
        }
        EXPECT_TRUE(readWithFreexl(file) == expected) << "libfreexl, " << c.rows << " rows";
        if (python.isEmpty())
            continue;
        QString error;
        EXPECT_TRUE(readWithXlrd(python, file, error) == expected)
            << "xlrd, " << c.rows << " rows: " << error.toStdString();
    }
    if (python.isEmpty())
        GTEST_SKIP() << "read with libfreexl only: python3-xlrd is not installed (scripts/setup)";
}

TEST_F(ExcelWorkbook, RefusesWhatBiff5CannotHold) {
    for (const bool headings : {false, true}) {
        ExcelBook book;
        if (headings)
            book.headings = {QStringLiteral("序列号")};
        bool asked = false;
        EXPECT_FALSE(book.write(path("rows.xls"), ExcelBook::maxRows(headings) + 1, 1,
                                [&](int, ExcelBook::RowWriter&) { return asked = true; }))
            << headings;
        EXPECT_FALSE(asked) << "refused before any row is read";
    }
    EXPECT_FALSE(write(ExcelBook(), path("text.xls"), {{QString(128, QChar(u'主'))}}));
    EXPECT_FALSE(QFile::exists(path("rows.xls")));
    EXPECT_FALSE(QFile::exists(path("text.xls")));
}

}  // namespace
