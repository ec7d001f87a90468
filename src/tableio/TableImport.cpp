#include "tableio/TableImport.h"

#include <QDate>
#include <QFileInfo>
#include <QStringDecoder>
#include <QVariantList>

#include <optional>

#include "platform/dw/DataWindow.h"
#include "tableio/DbaseFile.h"
#include "tableio/ImportedValue.h"
#include "tableio/TabText.h"

namespace tableio {

namespace {

using platform::ColumnDefinition;

using Rows = QList<QStringList>;

constexpr int invalidInput = -4;

int code(DbaseFile::Status status) {
    switch (status) {
        case DbaseFile::Status::Ok:
            return 1;
        case DbaseFile::Status::CannotOpen:
            return -5;
        case DbaseFile::Status::Empty:
            return -2;
        default:
            return -10;
    }
}

int code(TabText::Status status) {
    switch (status) {
        case TabText::Status::Ok:
            return 1;
        case TabText::Status::CannotOpen:
            return -5;
        case TabText::Status::Empty:
            return -2;
        default:
            return -8;
    }
}

// A dBASE field as text: dates (yyyymmdd) become the shop's date text, character fields are
// GBK; nullopt for a date that is no date.
std::optional<QString> dbaseText(const QByteArray& value, char type, QStringDecoder& gbk) {
    if (type != 'D' || value.isEmpty())
        return gbk.decode(value);
    const QDate date = QDate::fromString(QString::fromLatin1(value), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

int readDbase(const QString& path, int columns, Rows& rows) {
    DbaseFile file;
    const int result = code(file.read(path));
    if (result < 0)
        return result;
    if (file.fields.size() > columns)
        return invalidInput;
    QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
    rows.reserve(file.records.size());
    for (const QList<QByteArray>& record : file.records) {
        QStringList row;
        row.reserve(record.size());
        for (int i = 0; i < record.size(); ++i) {
            const std::optional<QString> text = dbaseText(record[i], file.fields[i].type, gbk);
            if (!text)
                return invalidInput;
            row << *text;
        }
        rows << row;
    }
    return gbk.hasError() ? invalidInput : 1;
}

bool isHeadingLine(const QStringList& line, const QList<ColumnDefinition>& columns) {
    for (int i = 0; i < columns.size(); ++i) {
        const QString field = line.value(i);
        const QString heading = columns[i].heading.isEmpty() ? columns[i].name : columns[i].heading;
        if (field != heading && field.compare(columns[i].name, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

int readText(const QString& path, const QList<ColumnDefinition>& columns, Rows& rows) {
    TabText file;
    const int result = code(file.read(path));
    if (result < 0)
        return result;
    rows = file.lines;
    if (!rows.isEmpty() && isHeadingLine(rows.first(), columns))
        rows.removeFirst();
    for (const QStringList& line : rows)
        if (line.size() > columns.size())
            return invalidInput;
    return 1;
}

// The row's values as the columns hold them; nullopt when one does not fit.
std::optional<QVariantList> valuesOf(const QStringList& fields,
                                     const QList<ColumnDefinition>& columns) {
    QVariantList values;
    values.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        const std::optional<QVariant> value = importedValue(fields.value(i), columns[i].type);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    return values;
}

}  // namespace

int TableImport::importFile(platform::DataWindow& dw, const QString& path) {
    const QList<ColumnDefinition>& columns = dw.definition().columns;
    if (columns.isEmpty())
        return -3;
    const QString suffix = QFileInfo(path).suffix().toLower();
    Rows rows;
    int result = -8;
    if (suffix == u"dbf")
        result = readDbase(path, int(columns.size()), rows);
    else if (suffix == u"txt")
        result = readText(path, columns, rows);
    if (result < 0)
        return result;
    if (rows.isEmpty())
        return -1;
    if (rows.size() > maxRows)
        return 0;
    QList<QVariantList> checked;
    for (const QStringList& fields : rows) {
        const std::optional<QVariantList> values = valuesOf(fields, columns);
        if (!values)
            return invalidInput;
        checked << *values;
    }
    for (const QVariantList& values : checked) {
        const int row = dw.insertRow(0);
        for (int c = 0; c < values.size(); ++c)
            if (!values[c].isNull())
                dw.setItem(row, c + 1, values[c]);
    }
    return int(checked.size());
}

}  // namespace tableio
