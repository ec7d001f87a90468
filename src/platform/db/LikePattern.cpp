#include "platform/db/LikePattern.h"

namespace platform {

LikePattern::LikePattern(const QString& pattern, std::optional<char32_t> escape) {
    const QList<uint> characters = pattern.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (escape && c == *escape) {
            if (++i == characters.size()) {
                valid = false;
                return;
            }
            tokens.append({Token::Literal, char32_t(characters[i])});
        } else if (c == U'%') {
            tokens.append({Token::AnyRun, c});
        } else if (c == U'_') {
            tokens.append({Token::AnyOne, c});
        } else {
            tokens.append({Token::Literal, c});
        }
    }
}

bool LikePattern::isValid() const {
    return valid;
}

// Greedy matching that backtracks only to the latest `%`: linear in practice, never exponential.
bool LikePattern::matches(const QString& text) const {
    if (!valid)
        return false;
    const QList<uint> characters = text.toUcs4();
    qsizetype t = 0, p = 0;
    qsizetype runToken = -1, runText = 0;
    while (t < characters.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::AnyRun) {
            runToken = ++p;
            runText = t;
        } else if (p < tokens.size() &&
                   (tokens[p].kind == Token::AnyOne || tokens[p].character == characters[t])) {
            ++p;
            ++t;
        } else if (runToken >= 0) {
            p = runToken;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::AnyRun)
        ++p;
    return p == tokens.size();
}

}  // namespace platform
