#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <span>

namespace tableio {

// A tab-separated text file: one line per row, fields separated by tabs. Written in GBK with
// lines ended by CR LF; an empty field is an empty value.
class TabText {
  public:
    enum class Status { Ok, CannotOpen, Empty, NotText, CannotWrite };

    // A line's fields, looking into `text`.
    using Line = QList<QStringView>;

    QList<Line> lines;
    // The file's text once read, quoted fields unquoted in place.
    QString text;

    // The fields of one line as they are handed over, looking into the file: in a GBK or ASCII
    // file a field of ASCII bytes stays those bytes, as Latin-1; any other field is UTF-16.
    using Fields = std::span<const QAnyStringView>;

    // Tabs and line breaks inside a value would split it, so they are written as blanks.
    Status write(const QString& path) const;
    // Reads every non-empty line; CR LF, LF and CR alone each end a line. The text is GBK, or
    // UTF-8 or UTF-16 where the file shows it (platform::textForm). A field that a spreadsheet
    // quoted because it holds a tab, a line break or a quote is read without its quotes and
    // with its doubled quotes made single (see SpreadsheetQuotes.h). A file holding NUL
    // characters or bytes that are no text in its encoding is not a text file.
    Status read(const QString& path);
    // Reads the file as read() does but keeps nothing: hands each non-empty line to `take` in
    // turn, its fields valid until `take` returns. A failure can be found after some lines were
    // handed over; they are then to be dropped.
    static Status scan(const QString& path, const std::function<void(Fields)>& take);
};

}  // namespace tableio
