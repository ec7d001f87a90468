#include "platform/db/ResultReader.h"

#include "platform/db/Dialect.h"
#include "platform/db/PostgresRows.h"
#include "platform/db/WholeNumber.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"

#include <sqlite3.h>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringDecoder>
#include <QVarLengthArray>

namespace platform {

namespace {

sqlite3_stmt* sqliteStatement(const QSqlQuery& query) {
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// Only a scrollable query of Qt's PostgreSQL driver holds the whole result; a forward-only one
// holds a single row at a time.
const pg_result* wholeResultOf(const QSqlQuery& query) {
    const QVariant handle = query.result()->handle();
    if (query.isForwardOnly() || !handle.isValid() || qstrcmp(handle.typeName(), "pg_result*") != 0)
        return nullptr;
    return *static_cast<pg_result* const*>(handle.constData());
}

// SQLite keeps the declared type of a table column, e.g. "NUMERIC(15,2)"; expressions have none.
void readSqliteDeclaredType(sqlite3_stmt* statement, int index, bool& numeric, int& scale) {
    static const QRegularExpression numericType(
        QStringLiteral(R"(^\s*(?:NUMERIC|DECIMAL)\s*(?:\(\s*\d+\s*(?:,\s*(\d+)\s*)?\))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const char* declared = statement ? sqlite3_column_decltype(statement, index) : nullptr;
    const QRegularExpressionMatch match = numericType.match(QString::fromUtf8(declared));
    numeric = declared && match.hasMatch();
    if (numeric && match.hasCaptured(1))
        scale = match.captured(1).toInt();
    else if (numeric && match.captured(0).contains(u'('))
        scale = 0;
}

bool endsInBlank(const QVariant& text) {
    const QString& value = *static_cast<const QString*>(text.constData());
    return !value.isEmpty() && value.back() == u' ';
}

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// A blank byte is never part of a longer UTF-8 sequence.
QByteArrayView withoutTrailingBlanks(QByteArrayView utf8) {
    qsizetype end = utf8.size();
    while (end > 0 && utf8[end - 1] == ' ')
        --end;
    return utf8.first(end);
}

QVariant decimalOf(const QString& text, int scale) {
    std::optional<Decimal> value = Decimal::fromString(text);
    if (!value)
        return text;
    return QVariant::fromValue(scale >= 0 ? value->round(scale) : *value);
}

QVariant decimalOf(double value, int scale) {
    if (scale >= 0)
        return QVariant::fromValue(Decimal::fromDouble(value, scale));
    return decimalOf(QString::number(value, 'g', 15), -1);
}

// A whole number of a NUMERIC column; throws beyond Decimal's 18 digits.
Decimal wholeDecimal(qint64 value, int scale) {
    return Decimal(value).round(qMax(scale, 0));
}

}  // namespace

ResultReader::ResultReader(const QSqlQuery& query, const Dialect& dialect) {
    const QSqlRecord record = query.record();
    statement = dialect.engine == Dialect::Engine::SQLite ? sqliteStatement(query) : nullptr;
    postgresResult = dialect.engine == Dialect::Engine::PostgreSQL ? wholeResultOf(query) : nullptr;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        Column column{field.name()};
        if (dialect.engine == Dialect::Engine::SQLite) {
            readSqliteDeclaredType(statement, i, column.numeric, column.scale);
        } else {
            column.numeric = field.metaType().id() == QMetaType::Double;
            column.scale = column.numeric ? field.precision() : -1;
        }
        columns.append(column);
    }
}

QStringList ResultReader::names() const {
    QStringList result;
    for (const Column& column : columns)
        result.append(column.name);
    return result;
}

QVariantList ResultReader::row(const QSqlQuery& query) const {
    QVariantList result;
    fill(query, result);
    return result;
}

void ResultReader::fill(const QSqlQuery& query, QVariantList& values) const {
    values.resize(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        values[i] = convert(query.value(i), columns[i]);
}

std::optional<QSqlError> ResultReader::readEach(QSqlQuery& query, const RowReader& read) const {
    if (statement)
        return readEachFromSqlite(read);
    if (postgresResult) {
        QVariantList values;
        readItemsFromPostgres(query, [&](std::span<const ItemView> items) {
            values.resize(qsizetype(items.size()));
            for (std::size_t i = 0; i < items.size(); ++i)
                values[qsizetype(i)] = toVariant(items[i]);
            read(values);
        });
        return std::nullopt;
    }
    QVariantList values;
    while (query.next()) {
        fill(query, values);
        read(values);
    }
    if (!query.lastError().isValid())
        return std::nullopt;
    return query.lastError();
}

std::optional<QSqlError> ResultReader::readItems(QSqlQuery& query, const ItemReader& read) const {
    if (statement)
        return readItemsFromSqlite(read);
    if (postgresResult) {
        readItemsFromPostgres(query, read);
        return std::nullopt;
    }
    return readEach(query, [&read](QVariantList& values) {
        QVarLengthArray<ItemView, 16> items;
        for (const QVariant& value : values)
            items.append(itemView(value));
        read(std::span<const ItemView>(items.data(), std::size_t(items.size())));
    });
}

// The driver's exec has stepped to the first row (or, for an empty result, has reset the
// statement); the rows are then stepped through here, with the driver's value types.
std::optional<QSqlError> ResultReader::readEachFromSqlite(const RowReader& read) const {
    if (!sqlite3_stmt_busy(statement))
        return std::nullopt;
    int code = SQLITE_ROW;
    QVariantList values;
    while (code == SQLITE_ROW) {
        values.resize(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values[i] = convert(sqliteValue(i), columns[i]);
        read(values);
        code = sqlite3_step(statement);
    }
    return sqliteError(code);
}

// Texts of non-numeric columns and whole numbers, the most of every result, are taken as the
// engine holds them; every other value is converted as readEach() converts it. The decoded
// texts of a row are stored one after the other, so none moves while the row is read.
std::optional<QSqlError> ResultReader::readItemsFromSqlite(const ItemReader& read) const {
    if (!sqlite3_stmt_busy(statement))
        return std::nullopt;
    struct Text {
        QByteArrayView utf8;
        bool ascii = false;
    };
    const qsizetype count = columns.size();
    QVarLengthArray<ItemView, 16> items(count);
    QVarLengthArray<QVariant, 16> converted(count);
    QVarLengthArray<std::optional<Text>, 16> texts(count);
    // Stateless: each text is decoded on its own, as QString::fromUtf8 decodes it (a leading
    // byte order mark dropped, a sequence cut off at its end never running into the next).
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::vector<QChar> decoded;
    int code = SQLITE_ROW;
    while (code == SQLITE_ROW) {
        qsizetype wide = 0;
        for (int i = 0; i < count; ++i) {
            texts[i].reset();
            // The column's value object is read, not the column: the connection serves one
            // thread, and each sqlite3_column_* call would take the connection's lock again.
            sqlite3_value* value = sqlite3_column_value(statement, i);
            const int type = sqlite3_value_type(value);
            if (type == SQLITE_NULL) {
                items[i] = std::monostate();
                continue;
            }
            if (type == SQLITE_INTEGER) {
                items[i] = wholeItem(sqlite3_value_int64(value), columns[i]);
                continue;
            }
            if (type == SQLITE_TEXT && !columns[i].numeric) {
                const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
                const QByteArrayView utf8 =
                    withoutTrailingBlanks(QByteArrayView(chars, sqlite3_value_bytes(value)));
                texts[i] = Text{utf8, isAscii(utf8)};
                if (!texts[i]->ascii)
                    wide += decoder.requiredSpace(utf8.size());
                continue;
            }
            converted[i] = convert(sqliteValue(i), columns[i]);
            items[i] = itemView(converted[i]);
        }
        if (qsizetype(decoded.size()) < wide)
            decoded.resize(std::size_t(wide));
        QChar* next = decoded.data();
        for (int i = 0; i < count; ++i) {
            if (!texts[i])
                continue;
            if (texts[i]->ascii) {
                items[i] = QLatin1StringView(texts[i]->utf8.data(), texts[i]->utf8.size());
                continue;
            }
            QChar* end = decoder.appendToBuffer(next, texts[i]->utf8);
            items[i] = QStringView(next, end - next);
            next = end;
        }
        read(std::span<const ItemView>(items.data(), std::size_t(count)));
        code = sqlite3_step(statement);
    }
    return sqliteError(code);
}

// The values PostgresRows does not read itself are the driver's, converted alike.
void ResultReader::readItemsFromPostgres(QSqlQuery& query, const ItemReader& read) const {
    const PostgresRows rows(postgresResult, [&](int row, int column) {
        query.seek(row);
        return convert(query.value(column), columns[column]);
    });
    rows.readItems(read);
}

// The item convert() makes of a whole number, without a QVariant.
ItemView ResultReader::wholeItem(qint64 value, const Column& column) {
    if (!column.numeric)
        return value;
    try {
        return wholeDecimal(value, column.scale);
    } catch (const std::exception&) {
        return value;
    }
}

std::optional<QSqlError> ResultReader::sqliteError(int code) const {
    if (code == SQLITE_DONE)
        return std::nullopt;
    return QSqlError(QStringLiteral("Unable to fetch row"),
                     QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))),
                     QSqlError::ConnectionError, QString::number(code));
}

QVariant ResultReader::sqliteValue(int index) const {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, index);
        case SQLITE_TEXT:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                sqlite3_column_bytes(statement, index));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                              sqlite3_column_bytes(statement, index));
        default:
            return {};
    }
}

// Text and whole numbers, the most of every result, are passed on without another copy.
// Doubles arrive from SQLite's REAL storage and PostgreSQL's NUMERIC arrives as text (the
// query asks for high precision); both become Decimals.
QVariant ResultReader::convert(QVariant value, const Column& column) const {
    if (value.isNull())
        return {};
    const int type = value.metaType().id();
    if (type == QMetaType::QString && !column.numeric)
        return endsInBlank(value) ? QVariant(withoutTrailingBlanks(value.toString())) : value;
    if (type == QMetaType::LongLong && !column.numeric)
        return value;
    try {
        return convertValue(value, column);
    } catch (const std::exception&) {
        return value;  // beyond Decimal's 18 digits: the driver's value as it is
    }
}

QVariant ResultReader::convertValue(const QVariant& value, const Column& column) const {
    const QMetaType type = value.metaType();
    if (type.id() == QMetaType::Double)
        return decimalOf(value.toDouble(), column.scale);
    if (column.numeric && type.id() == QMetaType::QString)
        return decimalOf(value.toString(), column.scale);
    if (column.numeric && isWholeNumber(type))
        return QVariant::fromValue(wholeDecimal(value.toLongLong(), column.scale));
    if (isWholeNumber(type))
        return value.toLongLong();
    return value;
}

}  // namespace platform
