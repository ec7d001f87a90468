#include "tableio/SpreadsheetQuotes.h"

namespace tableio {

namespace {

bool isBreak(char16_t c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

struct Closing {
    const char16_t* quote = nullptr;  // the quote that closes the field, if any
    bool needsQuotes = false;         // whether the value holds a tab, a line break or a quote
};

// The quote that closes the field that the quote at `at` opens, if it ends the field. A
// spreadsheet ends a line inside a cell with LF alone, so a CR LF within quotes ends the line
// there: no field of the program's own files, whose lines end so, runs on into the next line.
Closing closing(const char16_t* at, const char16_t* stop) {
    Closing found;
    for (const char16_t* c = at + 1; c < stop; ++c) {
        if (*c == u'\r' && c + 1 < stop && c[1] == u'\n')
            break;
        if (*c != u'"') {
            found.needsQuotes = found.needsQuotes || isBreak(*c);
        } else if (c + 1 < stop && c[1] == u'"') {
            found.needsQuotes = true;
            ++c;
        } else {
            if (c + 1 == stop || isBreak(c[1]))
                found.quote = c;
            break;
        }
    }
    return found;
}

}  // namespace

bool quotesAsASpreadsheet(const char16_t* at, const char16_t* const end) {
    bool fieldStarts = true;
    while (at < end) {
        if (fieldStarts && *at == u'"') {
            const Closing field = closing(at, end);
            if (!field.quote)
                return false;
            at = field.quote + 1;
            fieldStarts = false;
            continue;
        }
        fieldStarts = isBreak(*at++);
    }
    return true;
}

std::optional<Unquoted> unquotedField(char16_t* const at, char16_t* const stop) {
    const Closing field = closing(at, stop);
    if (!field.quote || !field.needsQuotes)
        return std::nullopt;
    char16_t* out = at;
    for (const char16_t* c = at + 1; c < field.quote; ++c) {
        *out++ = *c;
        c += *c == u'"';
    }
    return Unquoted{QStringView(at, out), at + (field.quote + 1 - at)};
}

}  // namespace tableio
