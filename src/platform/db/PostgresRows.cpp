#include "platform/db/PostgresRows.h"

#include "platform/text/Gbk.h"

#include <libpq-fe.h>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <charconv>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

// Type identifiers of the server's catalogue (pg_type.oid), fixed since its first releases.
enum : Oid {
    kChar = 18,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kUnknown = 705,
    kBpchar = 1042,
    kVarchar = 1043,
    kNumeric = 1700,
};

// The declared scale of a NUMERIC(p,s) column, from its type modifier; -1 when there is none.
int numericScale(int modifier) {
    constexpr int kHeader = 4;  // the modifier counts a varlena header
    return modifier < kHeader ? -1 : (modifier - kHeader) & 0xffff;
}

// A blank byte is never part of a longer UTF-8 sequence.
QByteArrayView withoutTrailingBlanks(QByteArrayView utf8) {
    qsizetype end = utf8.size();
    while (end > 0 && utf8[end - 1] == ' ')
        --end;
    return utf8.first(end);
}

// NUMERIC's text as the server writes it ("-12.50"), scale the decimals written, rounded to
// `scale` when declared; nullopt for what Decimal cannot hold (more than its digits, NaN).
std::optional<Decimal> numericOf(QByteArrayView text, int scale) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative)
        ++i;
    qint64 units = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && !point) {
            point = true;
            continue;
        }
        if (ch < '0' || ch > '9' || ++digits > Decimal::kMaxDigits)
            return std::nullopt;
        units = units * 10 + (ch - '0');
        decimals += point ? 1 : 0;
    }
    if (digits == 0)
        return std::nullopt;
    try {
        const Decimal value = Decimal::fromUnits(negative ? -units : units, decimals);
        return scale >= 0 ? value.round(scale) : value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<qint64> wholeOf(QByteArrayView text) {
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end())
        return std::nullopt;
    return value;
}

}  // namespace

PostgresRows::PostgresRows(const pg_result* result, OtherValue otherValue)
    : result_(result), otherValue_(std::move(otherValue)) {
    const int count = PQnfields(result_);
    columns_.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Column& column = columns_[std::size_t(i)];
        switch (PQftype(result_, i)) {
            case kChar:
            case kName:
            case kText:
            case kUnknown:
            case kBpchar:
            case kVarchar:
                column.kind = Kind::Text;
                break;
            case kInt2:
            case kInt4:
            case kInt8:
                column.kind = Kind::Whole;
                break;
            case kNumeric:
                column.kind = Kind::Numeric;
                column.scale = numericScale(PQfmod(result_, i));
                break;
            default:
                break;
        }
    }
}

// The decoded texts of a row are stored one after the other, so none moves while the row is
// read; ASCII texts are viewed where libpq holds them.
void PostgresRows::readItems(const ItemReader& read) const {
    const int count = int(columns_.size());
    const int rows = PQntuples(result_);
    QVarLengthArray<ItemView, 16> items(count);
    QVarLengthArray<QVariant, 16> others(count);
    QVarLengthArray<QByteArrayView, 16> wideTexts(count);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::vector<QChar> decoded;
    for (int row = 0; row < rows; ++row) {
        qsizetype wide = 0;
        for (int i = 0; i < count; ++i) {
            wideTexts[i] = {};
            if (PQgetisnull(result_, row, i)) {
                items[i] = std::monostate();
                continue;
            }
            const QByteArrayView text(PQgetvalue(result_, row, i), PQgetlength(result_, row, i));
            const Column& column = columns_[std::size_t(i)];
            if (column.kind == Kind::Text) {
                const QByteArrayView utf8 = withoutTrailingBlanks(text);
                if (isAscii(utf8)) {
                    items[i] = QLatin1StringView(utf8.data(), utf8.size());
                } else {
                    wideTexts[i] = utf8;
                    wide += decoder.requiredSpace(utf8.size());
                }
                continue;
            }
            if (const std::optional<qint64> whole =
                    column.kind == Kind::Whole ? wholeOf(text) : std::nullopt) {
                items[i] = *whole;
                continue;
            }
            if (const std::optional<Decimal> amount =
                    column.kind == Kind::Numeric ? numericOf(text, column.scale) : std::nullopt) {
                items[i] = *amount;
                continue;
            }
            others[i] = otherValue_(row, i);
            items[i] = itemView(others[i]);
        }
        if (qsizetype(decoded.size()) < wide)
            decoded.resize(std::size_t(wide));
        QChar* next = decoded.data();
        for (int i = 0; i < count; ++i) {
            if (wideTexts[i].isNull())
                continue;
            QChar* end = decoder.appendToBuffer(next, wideTexts[i]);
            items[i] = QStringView(next, end - next);
            next = end;
        }
        read(std::span<const ItemView>(items.data(), std::size_t(count)));
    }
}

}  // namespace platform
