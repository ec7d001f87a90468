#include "tableio/ExcelBook.h"

#include <QDate>
#include <QDateTime>

#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"
#include "platform/text/Strings.h"
#include "tableio/BiffWriter.h"
#include "tableio/CompoundFile.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

constexpr quint16 gbkCodePage = 936;
constexpr quint8 gbkCharset = 134;
// Excel's built-in formats "0" and "0.00"; the workbook's own start at 164.
constexpr quint16 wholeFormat = 1;
constexpr quint16 twoDecimalsFormat = 2;
constexpr quint16 firstOwnFormat = 164;
// Excel expects at least four FONT records (index 4 is never used).
constexpr int fontCount = 4;

enum class WriteStatus { Ok, CannotOpen, Empty, CannotWrite };

// The number formats of the columns and the cell XF each column's numbers use.
struct Formats {
    QList<QByteArray> ownFormats;  // index firstOwnFormat + i
    QList<quint16> formatOfXf;     // per cell XF after the default one
    QList<quint16> xfOfColumn;
};

quint16 formatIndex(int decimals, QList<QByteArray>& own) {
    if (decimals <= 0)
        return wholeFormat;
    if (decimals == 2)
        return twoDecimalsFormat;
    const QByteArray text = "0." + QByteArray(decimals, '0');
    qsizetype at = own.indexOf(text);
    if (at < 0) {
        at = own.size();
        own << text;
    }
    return quint16(firstOwnFormat + at);
}

Formats formatsOf(const QList<int>& decimals, int columns) {
    Formats f;
    for (int c = 0; c < columns; ++c) {
        const quint16 format = formatIndex(decimals.value(c), f.ownFormats);
        qsizetype xf = f.formatOfXf.indexOf(format);
        if (xf < 0) {
            xf = f.formatOfXf.size();
            f.formatOfXf << format;
        }
        f.xfOfColumn << quint16(BiffWriter::firstCellXf + 1 + xf);
    }
    return f;
}

void writeGlobals(BiffWriter& biff, const Formats& formats) {
    biff.bof(BiffWriter::Substream::Globals);
    biff.codepage(gbkCodePage);
    biff.window1();
    for (int i = 0; i < fontCount; ++i)
        biff.font(platform::gbkBytes(QStringLiteral("宋体")), gbkCharset);
    for (int i = 0; i < formats.ownFormats.size(); ++i)
        biff.format(quint16(firstOwnFormat + i), formats.ownFormats[i]);
    for (quint16 i = 0; i < BiffWriter::firstCellXf; ++i)
        biff.xf(0, 0, true);
    biff.xf(0, 0, false);
    for (quint16 format : formats.formatOfXf)
        biff.xf(0, format, false);
    biff.normalStyle();
}

}  // namespace

bool ExcelBook::RowWriter::operator()(std::monostate) {
    ++column_;
    return true;
}

bool ExcelBook::RowWriter::operator()(qint64 whole) {
    if (BiffWriter::fitsRk(whole))
        biff_.rk(row_, column_, numberXf(), qint32(whole), false);
    else
        biff_.number(row_, column_, numberXf(), double(whole));
    ++column_;
    return true;
}

bool ExcelBook::RowWriter::operator()(double number) {
    biff_.number(row_, column_, numberXf(), number);
    ++column_;
    return true;
}

// A whole number or an amount of at most two decimals that fits 30 bits goes in an RK cell.
bool ExcelBook::RowWriter::operator()(const platform::Decimal& amount) {
    const quint16 column = column_++;
    if (amount.scale() <= 2) {
        qint64 hundredths = amount.units();
        for (int s = amount.scale(); s < 2; ++s)
            hundredths *= 10;
        if (hundredths % 100 == 0 && BiffWriter::fitsRk(hundredths / 100)) {
            biff_.rk(row_, column, xfOfColumn_[column], qint32(hundredths / 100), false);
            return true;
        }
        if (BiffWriter::fitsRk(hundredths)) {
            biff_.rk(row_, column, xfOfColumn_[column], qint32(hundredths), true);
            return true;
        }
    }
    biff_.number(row_, column, xfOfColumn_[column], amount.toDouble());
    return true;
}

bool ExcelBook::RowWriter::operator()(QDate date) {
    return text(platform::string(date));
}

bool ExcelBook::RowWriter::operator()(QLatin1StringView value) {
    return text(QString(value));
}

bool ExcelBook::RowWriter::operator()(QStringView value) {
    return text(value);
}

bool ExcelBook::RowWriter::operator()(const QVariant& other) {
    if (other.typeId() == QMetaType::Int)
        return (*this)(qint64(other.toInt()));
    return text(other.typeId() == QMetaType::QDateTime ? platform::string(other.toDateTime())
                                                       : other.toString());
}

// False when the text does not fit its cell.
bool ExcelBook::RowWriter::text(QStringView value) {
    return biff_.label(row_, column_++, BiffWriter::firstCellXf, value);
}

QByteArray ExcelBook::bookStream(int rows, int columns, const Rows& cells) const {
    if (rows > maxRows || columns > maxColumns)
        return {};
    const Formats formats = formatsOf(decimals, columns);
    BiffWriter biff;
    biff.reserve(1024 + rows * qsizetype(columns) * 16);
    writeGlobals(biff, formats);
    const qsizetype sheetOffsetField = biff.boundsheet("Sheet1");
    biff.eof();

    biff.patchBoundsheet(sheetOffsetField, quint32(biff.size()));
    biff.bof(BiffWriter::Substream::Worksheet);
    biff.dimensions(quint16(rows), quint16(columns));
    RowWriter row(biff, formats.xfOfColumn);
    for (int r = 0; r < rows; ++r) {
        row.row_ = quint16(r);
        row.column_ = 0;
        if (!cells(r, row))
            return {};
    }
    biff.window2();
    biff.eof();
    return biff.bytes();
}

bool ExcelBook::write(const QString& path, int rows, int columns, const Rows& cells) const {
    const QByteArray book = bookStream(rows, columns, cells);
    if (book.isEmpty())
        return false;
    const CompoundFile::Frame frame = CompoundFile::frame(QStringLiteral("Book"), book.size());
    return writeWholeFile<WriteStatus>(path, {frame.head, book, frame.tail}) == WriteStatus::Ok;
}

}  // namespace tableio
