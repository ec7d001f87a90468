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

// A whole number or an amount of at most two decimals that fits 30 bits goes in an RK cell.
void writeDecimal(BiffWriter& biff, quint16 row, quint16 column, quint16 xf,
                  const platform::Decimal& value) {
    if (value.scale() <= 2) {
        qint64 hundredths = value.units();
        for (int s = value.scale(); s < 2; ++s)
            hundredths *= 10;
        if (hundredths % 100 == 0 && BiffWriter::fitsRk(hundredths / 100))
            return biff.rk(row, column, xf, qint32(hundredths / 100), false);
        if (BiffWriter::fitsRk(hundredths))
            return biff.rk(row, column, xf, qint32(hundredths), true);
    }
    biff.number(row, column, xf, value.toDouble());
}

// Writes one cell of the worksheet; a text goes through `gbk`, reused from cell to cell.
struct CellWriter {
    BiffWriter& biff;
    QByteArray& gbk;
    quint16 row;
    quint16 column;
    quint16 numberXf;

    bool operator()(std::monostate) const { return true; }
    bool operator()(qint64 whole) const {
        if (BiffWriter::fitsRk(whole))
            biff.rk(row, column, numberXf, qint32(whole), false);
        else
            biff.number(row, column, numberXf, double(whole));
        return true;
    }
    bool operator()(double number) const {
        biff.number(row, column, numberXf, number);
        return true;
    }
    bool operator()(const platform::Decimal& amount) const {
        writeDecimal(biff, row, column, numberXf, amount);
        return true;
    }
    bool operator()(QDate date) const { return text(platform::string(date)); }
    bool operator()(QLatin1StringView value) const { return text(QString(value)); }
    bool operator()(QStringView value) const { return text(value); }
    bool operator()(const QVariant& other) const {
        if (other.typeId() == QMetaType::Int)
            return (*this)(qint64(other.toInt()));
        return text(other.typeId() == QMetaType::QDateTime ? platform::string(other.toDateTime())
                                                           : other.toString());
    }

    // False when the text does not fit its cell.
    bool text(QStringView value) const {
        gbk.resize(0);
        platform::appendGbk(gbk, value);
        if (gbk.size() > BiffWriter::maxLabelBytes)
            return false;
        if (!gbk.isEmpty())
            biff.label(row, column, BiffWriter::firstCellXf, gbk);
        return true;
    }
};

}  // namespace

QByteArray ExcelBook::bookStream(int rows, int columns, const Cells& cells) const {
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
    QByteArray gbk;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const CellWriter writer{biff, gbk, quint16(r), quint16(c), formats.xfOfColumn[c]};
            if (!std::visit(writer, cells(r, c)))
                return {};
        }
    }
    biff.window2();
    biff.eof();
    return biff.bytes();
}

bool ExcelBook::write(const QString& path, int rows, int columns, const Cells& cells) const {
    const QByteArray book = bookStream(rows, columns, cells);
    if (book.isEmpty())
        return false;
    return writeWholeFile<WriteStatus>(path, CompoundFile::build(QStringLiteral("Book"), book)) ==
           WriteStatus::Ok;
}

}  // namespace tableio
