#pragma once

#include <QStringView>

#include <optional>

namespace tableio {

// A spreadsheet that saves tab text quotes a field that holds a tab, a line break (LF) or a
// quote: the field starts and ends with a quote, and every quote inside it is doubled. The
// program's own files never quote (they write tabs and line breaks as blanks), so a file is
// taken as quoted only when every field of it that starts with a quote is closed by one before
// a break or the end, as a spreadsheet's are, and a field only when it holds what needs the
// quotes.

// Whether every field of the text from `at` to `end` that starts with a quote is closed so.
bool quotesAsASpreadsheet(const char16_t* at, const char16_t* end);

struct Unquoted {
    QStringView value;
    char16_t* end;  // just after the closing quote
};

// The field from the quote at `at` on, unquoted in place with its doubled quotes made single;
// nothing when it is not closed before a break or `stop`, or holds nothing that needs quotes.
std::optional<Unquoted> unquotedField(char16_t* at, char16_t* stop);

}  // namespace tableio
