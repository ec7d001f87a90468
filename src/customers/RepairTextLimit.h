#pragma once

#include <QString>

// The limit of a line's repair text: 124 Chinese characters, the 248 GBK bytes that khb.xljl
// holds with room to spare; an ASCII character counts half.
class RepairTextLimit {
  public:
    static constexpr int kCharacters = 124;
    static constexpr int kBytes = 2 * kCharacters;

    // Characters written: the byte length halved, a half counting up.
    static int characters(const QString& text);
    static bool exceeds(const QString& text);
    // The note over the edit while the text is within the limit.
    static QString note(const QString& text);
    // The first 248 bytes; a double-byte character that would be split is left out whole.
    static QString cut(const QString& text);
};
