#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>

#include "tableio/TabText.h"

namespace tableio {

// Builds a tab-separated text file field by field, as TabText writes it, without holding its
// values: GBK, fields separated by tabs, lines ended by CR LF.
class TabTextWriter {
  public:
    void reserve(qsizetype bytes) { bytes_.resize(std::max(bytes, bytes_.size())); }
    // A text field; tabs and line breaks in it are written as blanks.
    void field(QStringView value);
    void field(QLatin1StringView value);
    // A field of ASCII characters other than tabs and line breaks, as they are.
    void asciiField(QByteArrayView value);
    void endLine();
    TabText::Status write(const QString& path) const;

  private:
    // Room for `bytes` more bytes after those written.
    char* room(qsizetype bytes);
    void separate();

    // Written are the first `written_` bytes; the rest is room.
    QByteArray bytes_;
    qsizetype written_ = 0;
    bool lineStarted_ = false;
};

}  // namespace tableio
