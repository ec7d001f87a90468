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
    // The file's text once read.
    QString text;

    // The fields of one line as they are handed over, looking into the file: in a GBK or ASCII
    // file a field of ASCII bytes stays those bytes, as Latin-1; any other field is UTF-16.
    using Fields = std::span<const QAnyStringView>;

    // Tabs and line breaks inside a value would split it, so they are written as blanks.
    Status write(const QString& path) const;
    // Reads every non-empty line; CR LF, LF and CR alone each end a line. The text is UTF-8
    // when the file starts with its byte-order mark or is valid UTF-8 holding non-ASCII
    // characters, GBK otherwise. A file holding NUL bytes or bytes that are no text in its
    // encoding is not a text file.
    Status read(const QString& path);
    // Reads the file as read() does but keeps nothing: hands each non-empty line to `take` in
    // turn, its fields valid until `take` returns. A failure can be found after some lines were
    // handed over; they are then to be dropped.
    static Status scan(const QString& path, const std::function<void(Fields)>& take);
};

}  // namespace tableio
