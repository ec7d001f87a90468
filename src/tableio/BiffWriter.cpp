#include "tableio/BiffWriter.h"

#include <QtEndian>

#include <cstring>

#include "platform/text/Gbk.h"

namespace tableio {

namespace {

constexpr quint16 biff5 = 0x0500;

enum Record : quint16 {
    Eof = 0x000A,
    Format = 0x001E,
    Font = 0x0031,
    Window1 = 0x003D,
    Codepage = 0x0042,
    Boundsheet = 0x0085,
    Xf = 0x00E0,
    Dimensions = 0x0200,
    Number = 0x0203,
    Label = 0x0204,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Bof = 0x0809,
};

}  // namespace

void BiffWriter::header(quint16 type, quint16 length) {
    put16(type);
    put16(length);
}

void BiffWriter::put16(quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes_.append(le, 2);
}

void BiffWriter::put32(quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes_.append(le, 4);
}

void BiffWriter::bof(Substream kind) {
    header(Bof, 8);
    put16(biff5);
    put16(quint16(kind));
    put16(0x096C);  // build of the writing application, as Excel 5 left it
    put16(0x07C9);  // its year
}

void BiffWriter::eof() {
    header(Eof, 0);
}

void BiffWriter::codepage(quint16 codePage) {
    header(Codepage, 2);
    put16(codePage);
}

void BiffWriter::window1() {
    header(Window1, 18);
    put16(0x0168);  // left, in twips
    put16(0x001E);  // top
    put16(0x3A5C);  // width
    put16(0x23BE);  // height
    put16(0x0038);  // horizontal and vertical scroll bars, sheet tabs shown
    put16(0);       // active sheet
    put16(0);       // first sheet tab shown
    put16(1);       // selected sheets
    put16(0x0258);  // width of the tab bar, in 1/1000 of the window
}

void BiffWriter::font(const QByteArray& name, quint8 charset) {
    const QByteArray cut = name.left(255);
    header(Font, quint16(15 + cut.size()));
    put16(200);              // 10 points, in twips
    put16(0);                // not bold, italic, underlined or struck out
    put16(0x7FFF);           // the window text colour
    put16(400);              // normal weight
    put16(0);                // no super- or subscript
    bytes_.append(char(0));  // no underline
    bytes_.append(char(0));  // no font family
    bytes_.append(char(charset));
    bytes_.append(char(0));
    bytes_.append(char(cut.size()));
    bytes_.append(cut);
}

void BiffWriter::format(quint16 index, const QByteArray& text) {
    const QByteArray cut = text.left(255);
    header(Format, quint16(3 + cut.size()));
    put16(index);
    bytes_.append(char(cut.size()));
    bytes_.append(cut);
}

void BiffWriter::xf(quint16 font, quint16 format, bool style) {
    constexpr quint16 locked = 0x0001;
    constexpr quint16 styleXf = 0xFFF5;  // locked, a style, no parent
    constexpr quint16 bottom = 0x0020;
    constexpr quint16 ownFormat = 0x0400;  // the cell's number format differs from its style's
    constexpr quint16 defaultColours = 0x40 | (0x41 << 7);
    header(Xf, 16);
    put16(font);
    put16(format);
    put16(style ? styleXf : locked);
    put16(bottom | (!style && format != 0 ? ownFormat : 0));
    put16(defaultColours);
    put16(0);  // no fill, no bottom line
    put16(0);  // no top, left or right line
    put16(0);
}

void BiffWriter::normalStyle() {
    header(Style, 4);
    put16(0x8000);           // a built-in style on XF 0
    bytes_.append(char(0));  // Normal
    bytes_.append(char(0xFF));
}

qsizetype BiffWriter::boundsheet(const QByteArray& name) {
    const QByteArray cut = name.left(31);
    header(Boundsheet, quint16(7 + cut.size()));
    const qsizetype field = bytes_.size();
    put32(0);
    bytes_.append(char(0));  // visible
    bytes_.append(char(0));  // a worksheet
    bytes_.append(char(cut.size()));
    bytes_.append(cut);
    return field;
}

void BiffWriter::dimensions(quint16 rows, quint16 columns) {
    header(Dimensions, 10);
    put16(0);
    put16(rows);
    put16(0);
    put16(columns);
    put16(0);
}

void BiffWriter::window2(bool active) {
    constexpr quint16 shown = 0x00B6;  // grid, headings, zeros, outline symbols
    constexpr quint16 selectedAndActive = 0x0600;
    header(Window2, 10);
    put16(shown | (active ? selectedAndActive : 0));
    put16(0);  // first row shown
    put16(0);  // first column shown
    put32(0);  // grid line colour (the default is taken)
}

// A cell record is appended at once: its header, row, column and XF, then its value's bytes;
// `trailing` more bytes are the caller's to append.
void BiffWriter::cell(quint16 type, quint16 row, quint16 column, quint16 xf, const char* value,
                      quint16 valueLength, quint16 trailing) {
    char record[4 + 6 + 8];
    qToLittleEndian(type, record);
    qToLittleEndian(quint16(6 + valueLength + trailing), record + 2);
    qToLittleEndian(row, record + 4);
    qToLittleEndian(column, record + 6);
    qToLittleEndian(xf, record + 8);
    std::memcpy(record + 10, value, valueLength);
    bytes_.append(record, 10 + valueLength);
}

bool BiffWriter::label(quint16 row, quint16 column, quint16 xf, QStringView text) {
    constexpr qsizetype textStart = 4 + 6 + 2;
    const qsizetype at = bytes_.size();
    bytes_.resize(at + textStart + platform::gbkRoom(text));
    char* const start = bytes_.data() + at + textStart;
    const auto length = qsizetype(platform::writeGbk(start, text) - start);
    if (length == 0 || length > maxLabelBytes) {
        bytes_.truncate(at);
        return length <= maxLabelBytes;
    }
    bytes_.truncate(at + textStart + length);
    char* const record = bytes_.data() + at;
    qToLittleEndian(quint16(Label), record);
    qToLittleEndian(quint16(6 + 2 + length), record + 2);
    qToLittleEndian(row, record + 4);
    qToLittleEndian(column, record + 6);
    qToLittleEndian(xf, record + 8);
    qToLittleEndian(quint16(length), record + 10);
    return true;
}

void BiffWriter::number(quint16 row, quint16 column, quint16 xf, double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char le[8];
    qToLittleEndian(bits, le);
    cell(Number, row, column, xf, le, 8);
}

void BiffWriter::rk(quint16 row, quint16 column, quint16 xf, qint32 value, bool hundredths) {
    constexpr quint32 integer = 0x02;
    constexpr quint32 divideBy100 = 0x01;
    char le[4];
    qToLittleEndian((quint32(value) << 2) | integer | (hundredths ? divideBy100 : 0), le);
    cell(Rk, row, column, xf, le, 4);
}

}  // namespace tableio
