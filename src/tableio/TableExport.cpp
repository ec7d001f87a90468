#include "tableio/TableExport.h"

#include <QSet>

#include <algorithm>

#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"
#include "tableio/DbaseFile.h"
#include "tableio/DbaseWriter.h"
#include "tableio/ExcelBook.h"
#include "tableio/TabText.h"
#include "tableio/TabTextWriter.h"

namespace tableio {

namespace {

using platform::ColumnDefinition;
using platform::ColumnType;

// Widths of the number fields: sign, 15 digits and the decimal point.
constexpr int decimalFieldWidth = 18;
constexpr int longFieldWidth = 11;

QString headingOf(const ColumnDefinition& column) {
    return column.heading.isEmpty() ? column.name : column.heading;
}

// dBASE field names: ten ASCII characters, upper case, unique.
QByteArray fieldName(const QString& column, QSet<QByteArray>& taken) {
    QByteArray name = column.toUpper().toLatin1().left(10);
    for (int n = 1; taken.contains(name); ++n) {
        const QByteArray suffix = QByteArray::number(n);
        name = column.toUpper().toLatin1().left(10 - suffix.size()) + suffix;
    }
    taken.insert(name);
    return name;
}

DbaseFile::Field fieldOf(const ColumnDefinition& column, QSet<QByteArray>& taken) {
    DbaseFile::Field field;
    field.name = fieldName(column.name, taken);
    switch (column.type.kind) {
        case ColumnType::Kind::Decimal:
            field.type = 'N';
            field.length = decimalFieldWidth;
            field.decimals = column.type.size;
            break;
        case ColumnType::Kind::Long:
            field.type = 'N';
            field.length = longFieldWidth;
            break;
        case ColumnType::Kind::Number:
            field.type = 'N';
            field.length = decimalFieldWidth;
            field.decimals = 4;
            break;
        default:
            field.type = 'C';
            field.length = std::clamp(column.type.size, 1, 254);
    }
    return field;
}

QByteArray dbaseValue(const QVariant& value, const DbaseFile::Field& field) {
    if (value.isNull())
        return {};
    if (field.type != 'N')
        return platform::gbkBytes(value.toString());
    const platform::Decimal number = platform::Decimal::fromVariant(value, field.decimals);
    return number.round(field.decimals).toString().toLatin1();
}

int saveDbase(const platform::DataWindow& dw, const QString& path) {
    const QList<ColumnDefinition>& columns = dw.definition().columns;
    QList<DbaseFile::Field> fields;
    QSet<QByteArray> taken;
    for (const ColumnDefinition& column : columns)
        fields << fieldOf(column, taken);
    DbaseWriter out(path, fields);
    if (out.open(dw.rowCount(), platform::host().today()) != DbaseFile::Status::Ok)
        return -1;
    for (int row = 1; row <= dw.rowCount(); ++row) {
        out.startRecord();
        for (int c = 0; c < columns.size(); ++c)
            if (!out.value(dbaseValue(dw.getItem(row, c + 1), fields[c])))
                return -1;
    }
    return out.finish() == DbaseFile::Status::Ok ? 1 : -1;
}

// One item as the text export shows it: numbers in ASCII, amounts with all their decimals.
struct TextField {
    TabTextWriter& out;

    void operator()(std::monostate) const { out.emptyField(); }
    void operator()(qint64 whole) const { out.field(whole); }
    void operator()(const platform::Decimal& amount) const { out.field(amount); }
    void operator()(QLatin1StringView text) const { out.field(text); }
    void operator()(QStringView text) const { out.field(text); }
    void operator()(double number) const { out.field(QVariant(number).toString()); }
    void operator()(QDate date) const { out.field(QVariant(date).toString()); }
    void operator()(const QVariant& other) const { out.field(other.toString()); }
};

// Rows are read one after the other and loaded ahead: a row's place a few rows before its
// block, whose address is found in it.
const platform::RowValues& rowAt(const platform::DataWindow& dw, int row) {
    constexpr int ahead = 8;
    __builtin_prefetch(dw.rowValues(row + 2 * ahead));
    if (const platform::RowValues* later = dw.rowValues(row + ahead))
        __builtin_prefetch(later->address());
    return *dw.rowValues(row);
}

int saveText(const platform::DataWindow& dw, const QString& path, bool headings) {
    const QList<ColumnDefinition>& columns = dw.definition().columns;
    TabTextWriter out(path);
    if (out.open() != TabText::Status::Ok)
        return -1;
    if (headings) {
        for (const ColumnDefinition& column : columns)
            out.field(headingOf(column));
        out.endLine();
    }
    for (int row = 1; row <= dw.rowCount(); ++row) {
        const platform::RowValues& values = rowAt(dw, row);
        const int stored = values.size();
        for (int c = 0; c < columns.size(); ++c) {
            if (c < stored)
                values.visit(c, TextField{out});
            else
                out.emptyField();
        }
        out.endLine();
    }
    return out.finish() == TabText::Status::Ok ? 1 : -1;
}

ExcelBook excelBook(const QList<ColumnDefinition>& columns, bool headings) {
    ExcelBook book;
    for (const ColumnDefinition& column : columns) {
        book.decimals << (column.type.kind == ColumnType::Kind::Decimal ? column.type.size : 0);
        if (headings)
            book.headings << headingOf(column);
    }
    return book;
}

int saveExcel(const platform::DataWindow& dw, const QString& path, bool headings) {
    const QList<ColumnDefinition>& columns = dw.definition().columns;
    const ExcelBook book = excelBook(columns, headings);
    if (dw.rowCount() > ExcelBook::maxRows(headings))
        return TableExport::tooManyRows;
    const auto cells = [&](int row, ExcelBook::RowWriter& cell) {
        const platform::RowValues& values = rowAt(dw, row + 1);
        const int stored = values.size();
        for (int c = 0; c < columns.size(); ++c)
            if (!(c < stored ? values.visit(c, cell) : cell(std::monostate())))
                return false;
        return true;
    };
    return book.write(path, dw.rowCount(), int(columns.size()), cells) ? 1 : -1;
}

}  // namespace

int TableExport::saveAs(const platform::DataWindow& dw, const QString& path, Format format,
                        bool headings) {
    if (dw.columnCount() == 0)
        return -1;
    switch (format) {
        case Format::Dbase3:
            return saveDbase(dw, path);
        case Format::Text:
            return saveText(dw, path, headings);
        case Format::Excel:
            return saveExcel(dw, path, headings);
    }
    return -1;
}

int TableExport::excelRowLimit(bool headings) {
    return ExcelBook::maxRows(headings);
}

}  // namespace tableio
