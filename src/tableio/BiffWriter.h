#pragma once

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

namespace tableio {

// The records of a BIFF5 (Excel 5/95) workbook stream, each appended as its 4-byte header
// (record type, data length) and its little-endian data. Only what a workbook of text and
// numbers needs; the caller puts the records in the order the format requires.
class BiffWriter {
  public:
    enum class Substream : quint16 { Globals = 0x0005, Worksheet = 0x0010 };
    // Index of the first cell XF: XFs 0..14 are the style XFs every workbook carries.
    static constexpr quint16 firstCellXf = 15;
    // Largest text of a LABEL cell, in bytes of the workbook's code page.
    static constexpr int maxLabelBytes = 255;

    // BOF: BIFF version 5 and the kind of substream that follows, up to the next EOF.
    void bof(Substream kind);
    // EOF: ends the substream opened by the last BOF.
    void eof();
    // CODEPAGE: the Windows code page of every 8-bit string that follows (936 for GBK).
    void codepage(quint16 codePage);
    // WINDOW1: the workbook window's place and size, the first sheet active.
    void window1();
    // FONT: a regular font of 10 points; `name` in the workbook's code page.
    void font(const QByteArray& name, quint8 charset);
    // FORMAT: a number format under `index` (164 and up for the workbook's own).
    void format(quint16 index, const QByteArray& text);
    // XF: a style XF (`style` true) or a cell XF based on the Normal style, with a font and a
    // number format, bottom-aligned, no borders or fill.
    void xf(quint16 font, quint16 format, bool style);
    // STYLE: the built-in Normal style, on XF 0.
    void normalStyle();
    // BOUNDSHEET: a visible worksheet named `name`; its BOF's stream offset is not known yet,
    // so the place of that 32-bit field in the bytes is returned, for the caller to fill in.
    qsizetype boundsheet(const QByteArray& name);
    // DIMENSIONS: the used range, rows 0..rows-1 and columns 0..columns-1.
    void dimensions(quint16 rows, quint16 columns);
    // WINDOW2: the sheet's window: grid lines, headings and zeros shown; selected and shown
    // when it is the active sheet.
    void window2(bool active);
    // LABEL: a text cell, the text written in GBK straight into the stream. False, and nothing
    // written, when its GBK takes more than maxLabelBytes bytes; no cell when it takes none.
    bool label(quint16 row, quint16 column, quint16 xf, QStringView text);
    // NUMBER: a cell holding an IEEE double.
    void number(quint16 row, quint16 column, quint16 xf, double value);
    // RK: a cell holding a whole number of 30 bits, taken as hundredths when `hundredths`.
    void rk(quint16 row, quint16 column, quint16 xf, qint32 value, bool hundredths);
    // True when `value` fits the 30 bits of an RK cell.
    static bool fitsRk(qint64 value) { return value >= -(1 << 29) && value < (1 << 29); }

    qsizetype size() const { return bytes_.size(); }
    const QByteArray& bytes() const { return bytes_; }
    void reserve(qsizetype bytes) { bytes_.reserve(bytes); }
    // Forgets the bytes written (once they are stored elsewhere), keeping the room they took.
    void clear() { bytes_.truncate(0); }

  private:
    void header(quint16 type, quint16 length);
    void put16(quint16 value);
    void put32(quint32 value);
    void cell(quint16 type, quint16 row, quint16 column, quint16 xf, const char* value,
              quint16 valueLength, quint16 trailing = 0);

    QByteArray bytes_;
};

}  // namespace tableio
