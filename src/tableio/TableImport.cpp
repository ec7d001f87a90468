#include "tableio/TableImport.h"

#include <QFileInfo>
#include <QVariantList>

#include <optional>

#include "platform/dw/DataWindow.h"
#include "platform/text/Gbk.h"
#include "tableio/DbaseFile.h"
#include "tableio/TabText.h"

namespace tableio {

namespace {

using platform::ColumnDefinition;

using Rows = QList<QStringList>;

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

// dBASE dates (yyyymmdd) become the shop's date text.
QString dbaseText(const QByteArray& value, char type) {
    if (type == 'D' && value.size() == 8)
        return QString::fromLatin1(value.left(4) + '/' + value.mid(4, 2) + '/' + value.mid(6, 2));
    return platform::fromGbk(value);
}

int readDbase(const QString& path, Rows& rows) {
    DbaseFile file;
    const int result = code(file.read(path));
    if (result < 0)
        return result;
    for (const QList<QByteArray>& record : file.records) {
        QStringList row;
        for (int i = 0; i < record.size(); ++i)
            row << dbaseText(record[i], file.fields[i].type);
        rows << row;
    }
    return 1;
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
    return 1;
}

// The row's values as the columns hold them; nullopt when one does not fit.
std::optional<QVariantList> valuesOf(const QStringList& fields,
                                     const QList<ColumnDefinition>& columns) {
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i) {
        const platform::ColumnType& type = columns[i].type;
        const QString field = fields.value(i);
        if (type.kind == platform::ColumnType::Kind::Char) {
            if (platform::gbkLength(field) > type.size)
                return std::nullopt;
            values << (field.isEmpty() ? QVariant() : QVariant(field));
            continue;
        }
        const std::optional<QVariant> value = type.fromText(field.trimmed());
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
        result = readDbase(path, rows);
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
            return -4;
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
