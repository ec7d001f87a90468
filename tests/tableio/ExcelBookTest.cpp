#include <QFile>
#include <QFileInfo>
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
// header's 109 slots.
TEST_F(ExcelWorkbook, SixtyFiveThousandRowsReadBack) {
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
    EXPECT_EQ(read.dimensions(), std::make_pair(unsigned(rows), unsigned(columns)));
    int mismatches = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant cell = read.cell(unsigned(r), (unsigned short)c);
            const bool same = c % 3 == 0
                                  ? cell.toString() == values[r][c].toString()
                                  : cell.toDouble() == values[r][c].value<Decimal>().toDouble();
            if (!same && mismatches++ == 0)
                ADD_FAILURE() << "first mismatch at " << r << "," << c;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ExcelWorkbook, RefusesWhatBiff5CannotHold) {
    QList<QVariantList> tooManyRows;
    tooManyRows.fill({qint64(1)}, ExcelBook::maxRows + 1);
    EXPECT_FALSE(write(ExcelBook(), path("rows.xls"), tooManyRows));
    EXPECT_FALSE(write(ExcelBook(), path("text.xls"), {{QString(128, QChar(u'主'))}}));
    EXPECT_FALSE(QFile::exists(path("rows.xls")));
    EXPECT_FALSE(QFile::exists(path("text.xls")));
}

}  // namespace
