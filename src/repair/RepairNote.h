#pragma once

#include <QString>

// The repair note of a sales line: at most 124 Chinese characters, that is 248 GBK bytes, which
// fits the 250 bytes of khb.xljl.
class RepairNote {
  public:
    static constexpr int maxCharacters = 124;

    // Characters as the operator is told them: half the GBK bytes, halves rounded up.
    static int characters(const QString& text);
    // The longest beginning of `text` of at most 248 bytes that ends on a character boundary.
    static QString cut(const QString& text);
    // The status line after a change: the count, or the notice that the rest is cut off.
    static QString status(const QString& text);
};
