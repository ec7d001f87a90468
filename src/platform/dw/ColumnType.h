#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// The type of a DataWindow column: char(n) holds at most n GBK bytes, decimal(n) an exact number
// with n decimals, long a whole number, number a double; date and datetime are the types of
// computed values (the shop keeps its dates as char(10) text).
struct ColumnType {
    enum class Kind { Char, Decimal, Long, Number, Date, DateTime };

    Kind kind = Kind::Char;
    // The width in GBK bytes of char(n), the decimals of decimal(n); 0 otherwise.
    int size = 0;

    // "char(16)", "decimal(2)", "long", "number", "date", "datetime" (any letter case, blanks
    // allowed inside the parentheses); nullopt for anything else.
    static std::optional<ColumnType> parse(const QString& text);
    QString toString() const;

    bool isNumeric() const {
        return kind == Kind::Decimal || kind == Kind::Long || kind == Kind::Number;
    }

    // `value` as this type holds it: QString, platform::Decimal, qint64, double, QDate or
    // QDateTime; null stays null. nullopt when the value cannot be taken (text that is not a
    // number for a numeric column, a number for a date).
    std::optional<QVariant> convert(const QVariant& value) const;
    // Text typed by an operator: blank text is null for all but char columns.
    std::optional<QVariant> fromText(const QString& text) const;
    // Whether the database can store `value`, as convert() gives it: a decimal(n) has at most
    // 15 digits, n of them decimals (rounded to n first); a long is a 32-bit whole number; a
    // number is finite. Null, text and dates fit (text widths are checked apart).
    bool fits(const QVariant& value) const;
    // Whether some value can fail fits(): false for text and dates, which always fit.
    bool bounded() const;

    friend bool operator==(const ColumnType&, const ColumnType&) = default;
};

}  // namespace platform
