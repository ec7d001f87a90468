#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include "platform/text/Decimal.h"
#include "tableio/ReplacementFile.h"
#include "tableio/TabText.h"

namespace tableio {

// Writes a tab-separated text file field by field, as TabText writes it, in blocks, so that a
// file of any length takes the memory of one block: GBK, fields separated by tabs, lines ended
// by CR LF. The file replaces `path` only when finish() finds every byte written.
class TabTextWriter {
  public:
    explicit TabTextWriter(const QString& path) : file_(path) {}

    TabText::Status open();
    // A text field; tabs and line breaks in it are written as blanks.
    void field(QStringView value);
    void field(QLatin1StringView value);
    // Numbers in ASCII; an amount with all its decimals.
    void field(qint64 whole);
    void field(const platform::Decimal& amount);
    void emptyField() { separate(); }
    void endLine();
    TabText::Status finish();

  private:
    void separate() {
        if (lineStarted_) {
            char* const tab = file_.room(1);
            *tab = '\t';
            file_.wrote(tab + 1);
        }
        lineStarted_ = true;
    }
    // The rest of a text field from its first surrogate on, through the codec.
    void surrogateRest(QStringView rest);

    ReplacementFile file_;
    bool lineStarted_ = false;
};

}  // namespace tableio
