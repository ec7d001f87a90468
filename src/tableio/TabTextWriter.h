#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <memory>

#include "platform/text/Decimal.h"
#include "tableio/TabText.h"

namespace tableio {

// Builds a tab-separated text file field by field, as TabText writes it, without holding its
// values: GBK, fields separated by tabs, lines ended by CR LF.
class TabTextWriter {
  public:
    void reserve(qsizetype bytes);
    // A text field; tabs and line breaks in it are written as blanks.
    void field(QStringView value);
    void field(QLatin1StringView value);
    // Numbers in ASCII; an amount with all its decimals.
    void field(qint64 whole);
    void field(const platform::Decimal& amount);
    void emptyField() { separate(); }
    void endLine();
    TabText::Status write(const QString& path) const;

  private:
    // Room for `bytes` more bytes after those written.
    char* room(qsizetype bytes) {
        if (limit_ - end_ < bytes)
            grow(bytes);
        return end_;
    }
    void grow(qsizetype bytes);
    void separate() {
        if (lineStarted_) {
            *room(1) = '\t';
            ++end_;
        }
        lineStarted_ = true;
    }
    // The rest of a text field from its first surrogate on, through the codec.
    void surrogateRest(QStringView rest);

    // Written are the bytes up to `end_`; up to `limit_` is room.
    std::unique_ptr<char[]> bytes_;
    char* end_ = nullptr;
    char* limit_ = nullptr;
    bool lineStarted_ = false;
};

}  // namespace tableio
