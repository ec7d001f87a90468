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

QString textOf(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDate:
            return platform::string(value.toDate());
        case QMetaType::QDateTime:
            return platform::string(value.toDateTime());
        default:
            return value.toString();
    }
}

// False when a text does not fit its cell.
bool writeCell(BiffWriter& biff, quint16 row, quint16 column, quint16 numberXf,
               const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: {
            const qint64 whole = value.toLongLong();
            if (BiffWriter::fitsRk(whole))
                biff.rk(row, column, numberXf, qint32(whole), false);
            else
                biff.number(row, column, numberXf, double(whole));
            return true;
        }
        case QMetaType::Double:
            biff.number(row, column, numberXf, value.toDouble());
            return true;
        default:
            break;
    }
    if (value.metaType() == QMetaType::fromType<platform::Decimal>()) {
        writeDecimal(biff, row, column, numberXf, value.value<platform::Decimal>());
        return true;
    }
    const QByteArray text = platform::gbkBytes(textOf(value));
    if (text.size() > BiffWriter::maxLabelBytes)
        return false;
    if (!text.isEmpty())
        biff.label(row, column, BiffWriter::firstCellXf, text);
    return true;
}

}  // namespace

QByteArray ExcelBook::bookStream() const {
    int columns = 0;
    for (const QVariantList& row : rows)
        columns = std::max(columns, int(row.size()));
    if (rows.size() > maxRows || columns > maxColumns)
        return {};
    const Formats formats = formatsOf(decimals, columns);
    BiffWriter biff;
    biff.reserve(1024 + rows.size() * qsizetype(columns) * 16);
    writeGlobals(biff, formats);
    const qsizetype sheetOffsetField = biff.boundsheet("Sheet1");
    biff.eof();

    biff.patchBoundsheet(sheetOffsetField, quint32(biff.size()));
    biff.bof(BiffWriter::Substream::Worksheet);
    biff.dimensions(quint16(rows.size()), quint16(columns));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList& row = rows[r];
        for (int c = 0; c < row.size(); ++c) {
            if (row[c].isNull())
                continue;
            if (!writeCell(biff, quint16(r), quint16(c), formats.xfOfColumn[c], row[c]))
                return {};
        }
    }
    biff.window2();
    biff.eof();
    return biff.bytes();
}

bool ExcelBook::write(const QString& path) const {
    const QByteArray book = bookStream();
    if (book.isEmpty())
        return false;
    return writeWholeFile<WriteStatus>(path, CompoundFile::build(QStringLiteral("Book"), book)) ==
           WriteStatus::Ok;
}

}  // namespace tableio
