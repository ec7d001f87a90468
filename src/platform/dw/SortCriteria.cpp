/*
 * Parses a comma-separated list of sort keys and orders row numbers by them. parse cuts the text
 * into pieces and turns each into an expression with a direction; sortedRows then evaluates one
 * key at a time over all rows, reduces its values to integer ranks and sorts by those. Row numbers
 * start at 1, while the rank arrays start at 0.
 */
#include "platform/dw/SortCriteria.h"

#include <algorithm>
#include <numeric>

#include "platform/dw/ExpressionSortKey.h"

namespace platform {

namespace {

// Start and end (exclusive) of the comma-separated keys, commas inside parentheses and quotes
// not counting.
std::vector<std::pair<qsizetype, qsizetype>> splitKeys(const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> pieces;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            // Inside quotes a tilde escapes the next character, so a quote after it does not end
            // the literal.
            if (c == u'~')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            pieces.emplace_back(start, i);
            start = i + 1;
        }
    }
    // The last piece has no comma after it. It is added even when empty, so "a," yields a second,
    // empty piece that parseKey rejects.
    pieces.emplace_back(start, text.size());
    return pieces;
}

SortCriteria::Key parseKey(const QString& text, qsizetype start, qsizetype end) {
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    if (start == end)
        throw ExpressionError(int(start) + 1, QStringLiteral("empty sort key"));
    SortCriteria::Key key;
    qsizetype expressionEnd = end;
    const QChar last = text[end - 1].toUpper();
    // The direction letter counts only after whitespace and with an expression before it: "price
    // D" is descending, but the d ending "id" belongs to the name.
    if (end - start >= 3 && (last == u'A' || last == u'D') && text[end - 2].isSpace()) {
        key.descending = last == u'D';
        expressionEnd = end - 1;
        while (text[expressionEnd - 1].isSpace())
            --expressionEnd;
    }
    try {
        key.expression = Expression::parse(text.mid(start, expressionEnd - start));
    } catch (const ExpressionError& error) {
        // The parser saw only this piece, so its position is shifted to fit the whole text:
        // position 3 in a key starting at offset 10 becomes 13.
        throw ExpressionError(int(start) + error.position(), error.message());
    }
    return key;
}

// The key's value of every row, read in place where the context stores it; a column's stored
// text is taken as its characters, without making a string of each.
ExpressionSortKey keyOf(const Expression& expression, const ExpressionContext& context) {
    const int rows = context.rowCount();
    const int column = expression.soleColumn();
    ExpressionSortKey key;
    key.reserve(static_cast<std::size_t>(rows));
    QVariant scratch;
    for (int row = 1; row <= rows; ++row) {
        if (column > 0) {
            if (const std::optional<QAnyStringView> text = context.storedText(row, column)) {
                key.addText(*text);
                continue;
            }
        }
        key.add(expression.evaluate(context, row, scratch));
    }
    key.finish();
    return key;
}

}  // namespace

SortCriteria SortCriteria::parse(const QString& text) {
    SortCriteria result;
    result.text_ = text;
    // splitKeys returns at least one piece, so blank text would otherwise raise the empty key
    // error instead of meaning no sorting.
    if (text.trimmed().isEmpty())
        return result;
    for (const auto& [start, end] : splitKeys(text))
        result.keys_.push_back(parseKey(text, start, end));
    return result;
}

void SortCriteria::bind(const ExpressionContext& context) {
    for (Key& key : keys_)
        key.expression.bind(context);
}

std::vector<int> SortCriteria::sortedRows(const ExpressionContext& context) const {
    const int rows = context.rowCount();
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 1);
    if (keys_.empty())
        return order;
    // Least significant key first, each pass a stable counting sort on the key's dense ranks:
    // the result is ordered by all keys and keeps the order of rows whose keys are all equal.
    for (auto key = keys_.rbegin(); key != keys_.rend(); ++key) {
        std::vector<int> ranks = keyOf(key->expression, context).denseRanks();
        const int places = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end()) + 1;
        if (key->descending) {
            // Mirrors the ranks, 0, 1, 2 becoming 2, 1, 0. Equal ranks stay equal, so tied rows
            // keep their order, which reversing the finished list would not ensure.
            for (int& rank : ranks)
                rank = places - 1 - rank;
        }
        // Counts go one slot up so that the running sum gives each rank's first position. Ranks 1,
        // 0, 1 for rows 1 to 3 give starts 0, 1, 3, and the rows come out as 2, 1, 3.
        std::vector<int> starts(std::size_t(places) + 1, 0);
        for (const int rank : ranks)
            ++starts[std::size_t(rank) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        std::vector<int> next(order.size());
        // Rows must be visited in the order the previous pass left them; that is what preserves
        // the less significant keys among equal ranks.
        for (const int row : order)
            next[std::size_t(starts[std::size_t(ranks[std::size_t(row - 1)])]++)] = row;
        order = std::move(next);
    }
    return order;
}

int SortCriteria::compareValues(const QVariant& a, const QVariant& b) {
    return ExpressionSortKey({a, b}).compare(0, 1);
}

}  // namespace platform
