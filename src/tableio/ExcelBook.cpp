#include "tableio/ExcelBook.h"

#include <QDate>
#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <limits>

#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"
#include "platform/text/Strings.h"
#include "tableio/BiffWriter.h"
#include "tableio/CompoundFile.h"
#include "tableio/ReplacementFile.h"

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

QByteArray sheetName(int sheet) {
    return "Sheet" + QByteArray::number(sheet + 1);
}

// The workbook's globals with one BOUNDSHEET per sheet; the places of their offset fields.
QList<qsizetype> writeGlobals(BiffWriter& biff, const Formats& formats, int sheets) {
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
    QList<qsizetype> offsetFields;
    for (int sheet = 0; sheet < sheets; ++sheet)
        offsetFields << biff.boundsheet(sheetName(sheet));
    biff.eof();
    return offsetFields;
}

// Moves the records written so far to the file.
void store(BiffWriter& biff, ReplacementFile& file) {
    file.append(biff.bytes());
    biff.clear();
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

bool ExcelBook::writeSheet(ReplacementFile& file, BiffWriter& biff, RowWriter& row, int first,
                           int count, int columns, bool active, const Rows& cells) const {
    const int rows = count + (headings.isEmpty() ? 0 : 1);
    biff.bof(BiffWriter::Substream::Worksheet);
    biff.dimensions(quint16(rows), quint16(rows > 0 ? columns : 0));
    row.row_ = 0;
    if (!headings.isEmpty()) {
        row.column_ = 0;
        for (const QString& heading : headings)
            if (!row(QStringView(heading)))
                return false;
        ++row.row_;
    }
    for (int r = first; r < first + count; ++r, ++row.row_) {
        row.column_ = 0;
        if (!cells(r, row))
            return false;
        if (biff.size() >= ReplacementFile::blockSize)
            store(biff, file);
    }
    biff.window2(active);
    biff.eof();
    store(biff, file);
    return true;
}

// The stream goes to the file behind room for the header, which with the directory and the
// allocation table after the stream depends only on the stream's size; each sheet's offset is
// filled into its BOUNDSHEET when the sheet begins.
bool ExcelBook::write(const QString& path, int rows, int columns, const Rows& cells) const {
    if (rows < 0 || rows > maxRows(!headings.isEmpty()) || columns > maxColumns)
        return false;
    ReplacementFile file(path);
    if (file.open() != ReplaceResult::Ok)
        return false;
    file.append(QByteArray(CompoundFile::headerSize, '\0'));
    const Formats formats = formatsOf(decimals, columns);
    const int sheets = std::max(1, (rows + sheetRows() - 1) / sheetRows());
    BiffWriter biff;
    biff.reserve(2 * ReplacementFile::blockSize);
    const QList<qsizetype> offsetFields = writeGlobals(biff, formats, sheets);
    store(biff, file);
    RowWriter row(biff, formats.xfOfColumn);
    constexpr qint64 largestStream = std::numeric_limits<quint32>::max();
    for (int sheet = 0; sheet < sheets; ++sheet) {
        const qint64 offset = file.size() - CompoundFile::headerSize;
        if (offset > largestStream)
            return false;
        char le[4];
        qToLittleEndian(quint32(offset), le);
        file.overwrite(CompoundFile::headerSize + offsetFields[sheet], QByteArrayView(le, 4));
        const int first = sheet * sheetRows();
        if (!writeSheet(file, biff, row, first, std::min(sheetRows(), rows - first), columns,
                        sheet == 0, cells))
            return false;
    }
    const qint64 stream = file.size() - CompoundFile::headerSize;
    if (stream > largestStream)
        return false;
    const CompoundFile::Frame frame = CompoundFile::frame(QStringLiteral("Book"), stream);
    file.append(frame.tail);
    file.overwrite(0, frame.head);
    return file.commit() == ReplaceResult::Ok;
}

}  // namespace tableio
