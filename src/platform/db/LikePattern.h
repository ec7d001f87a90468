#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

// The LIKE of both engines, as PostgreSQL defines it: case-sensitive, `%` any run of
// characters, `_` one character (not one byte), and `escape` (by default a backslash) makes the
// next pattern character literal. SQLite's own LIKE is replaced by this one on every connection.
class LikePattern {
  public:
    static constexpr char32_t defaultEscape = U'\\';

    // `escape` empty: no escape character.
    explicit LikePattern(const QString& pattern, std::optional<char32_t> escape = defaultEscape);

    // False when the pattern ends with the escape character, which PostgreSQL refuses.
    bool isValid() const;
    bool matches(const QString& text) const;
    // As matches(), read from the text's UTF-8 in place, as SQLite holds it; nullopt when the
    // bytes are not well-formed UTF-8 or begin with a byte order mark, where only the decoded
    // text gives the answer.
    std::optional<bool> matchesUtf8(QByteArrayView utf8) const;

  private:
    struct Token {
        enum Kind { Literal, AnyOne, AnyRun } kind;
        char32_t character;
    };
    QList<Token> tokens;
    bool valid = true;
};

}  // namespace platform
