/*
 * Rewrites a SELECT in a single left-to-right pass, copying text through and replacing each named
 * argument with `?`. Every `?` adds an entry to uses_, the position of its argument in the
 * declared names, and parameters later follows that list to line values up with the placeholders.
 */
#include "platform/dw/SelectStatement.h"

namespace platform {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past the literal or quoted name that starts at `start`.
qsizetype skipQuoted(const QString& text, qsizetype start) {
    const QChar quote = text[start];
    qsizetype i = start + 1;
    while (i < text.size()) {
        // A doubled quote stands for the character itself, so 'it''s' is skipped as one literal.
        // Without a closing quote the rest of the text counts as quoted.
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

}  // namespace

SelectStatement::SelectStatement(const QString& select, const QStringList& argumentNames) {
    qsizetype i = 0;
    while (i < select.size()) {
        const QChar c = select[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = skipQuoted(select, i);
            sql_ += select.mid(i, end - i);
            i = end;
            continue;
        }
        // Both colons are consumed together; otherwise the second one in "x::int" would start an
        // argument named int.
        if (c == u':' && i + 1 < select.size() && select[i + 1] == u':') {
            sql_ += QStringLiteral("::");
            i += 2;
            continue;
        }
        if (c == u':' && i + 1 < select.size() && isNameStart(select[i + 1])) {
            qsizetype end = i + 1;
            while (end < select.size() && isNamePart(select[end]))
                ++end;
            const QString name = select.mid(i + 1, end - i - 1);
            qsizetype index = -1;
            for (qsizetype a = 0; a < argumentNames.size(); ++a) {
                if (argumentNames[a].compare(name, Qt::CaseInsensitive) == 0)
                    index = a;
            }
            if (index < 0)
                unknown_.append(name);
            // An undeclared name is recorded as -1, which keeps uses_ in step with the
            // placeholders; parameters binds a null QVariant for it.
            uses_.append(static_cast<int>(index));
            sql_ += u'?';
            i = end;
            continue;
        }
        sql_ += c;
        ++i;
    }
}

QVariantList SelectStatement::parameters(const QVariantList& arguments) const {
    QVariantList values;
    values.reserve(uses_.size());
    // With a and b declared, ":b, :a, :b" gives uses_ 1, 0, 1, so b's value is bound twice.
    for (int index : uses_)
        values.append(index >= 0 && index < arguments.size() ? arguments[index] : QVariant());
    return values;
}

}  // namespace platform
