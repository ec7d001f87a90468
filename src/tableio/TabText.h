#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tableio {

// A tab-separated text file in GBK: one line per row, fields separated by tabs, lines ended
// by CR LF; an empty field is an empty value.
class TabText {
  public:
    enum class Status { Ok, CannotOpen, Empty, NotText, CannotWrite };

    QList<QStringList> lines;

    // Tabs and line breaks inside a value would split it, so they are written as blanks.
    Status write(const QString& path) const;
    // Reads every non-empty line; a file holding NUL bytes or bytes that are no GBK text is
    // not a text file.
    Status read(const QString& path);
};

}  // namespace tableio
