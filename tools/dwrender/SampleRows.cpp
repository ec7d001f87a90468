#include "SampleRows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "platform/dw/DataWindow.h"
#include "platform/text/Strings.h"

using platform::ColumnDefinition;
using platform::ColumnType;
using platform::DataWindow;

namespace {

QStringList csvFields(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    return fields;
}

bool setValue(DataWindow& dataWindow, int row, int column, const QVariant& value, QString& error) {
    if (column <= 0 || value.isNull())
        return true;
    if (dataWindow.setItem(row, column, value) == 1)
        return true;
    error = QStringLiteral("row %1: \"%2\" does not fit column %3")
                .arg(row)
                .arg(value.toString(), dataWindow.definition().columns[column - 1].name);
    return false;
}

bool loadJson(DataWindow& dataWindow, const QByteArray& text, QString& error) {
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray()) {
        error = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                        : QStringLiteral("expected a list of rows");
        return false;
    }
    for (const QJsonValue& entry : document.array()) {
        const int row = dataWindow.insertRow(0);
        if (entry.isArray()) {
            const QJsonArray values = entry.toArray();
            for (int i = 0; i < values.size(); ++i) {
                if (!setValue(dataWindow, row, i + 1, values[i].toVariant(), error))
                    return false;
            }
            continue;
        }
        const QJsonObject values = entry.toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!setValue(dataWindow, row, dataWindow.columnIndex(it.key()), it.value().toVariant(),
                          error))
                return false;
        }
    }
    return true;
}

bool loadCsv(DataWindow& dataWindow, const QString& text, QString& error) {
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return true;
    QList<int> columns;
    for (const QString& name : csvFields(lines.takeFirst().trimmed()))
        columns.append(dataWindow.columnIndex(name.trimmed()));
    for (const QString& line : lines) {
        const QStringList fields = csvFields(line.trimmed());
        const int row = dataWindow.insertRow(0);
        for (int i = 0; i < fields.size() && i < columns.size(); ++i) {
            if (!setValue(dataWindow, row, columns[i], fields[i], error))
                return false;
        }
    }
    return true;
}

QVariant sampleValue(const ColumnDefinition& column, int row, int group) {
    const int n = group > 0 ? group : row;
    const platform::EditStyle& edit = column.edit;
    if (edit.kind == platform::EditStyle::Kind::CheckBox)
        return n % 2 ? edit.checkedValue : edit.uncheckedValue;
    if (!edit.codeTable.isEmpty())
        return edit.codeTable[n % edit.codeTable.size()].data;
    switch (column.type.kind) {
        case ColumnType::Kind::Char: {
            const QString base = column.heading.isEmpty() ? column.name : column.heading;
            const QString text = base + QString::number(n);
            return column.type.size > 0 ? platform::left(text, column.type.size) : text;
        }
        case ColumnType::Kind::Decimal:
            return QString::number(n * 37.5 + 0.25, 'f', 2);
        case ColumnType::Kind::Long:
        case ColumnType::Kind::Number:
            return n % 9 + 1;
        case ColumnType::Kind::Date:
        case ColumnType::Kind::DateTime:
            return QDate(2004, 5, 1).addDays(n % 28);
    }
    return {};
}

}  // namespace

bool loadRows(DataWindow& dataWindow, const QString& file, QString& error) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        error = input.errorString();
        return false;
    }
    const QByteArray text = input.readAll();
    if (file.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        return loadJson(dataWindow, text, error);
    return loadCsv(dataWindow, QString::fromUtf8(text), error);
}

void generateRows(DataWindow& dataWindow, int count) {
    const platform::DataWindowDefinition& definition = dataWindow.definition();
    QStringList grouped;
    for (const auto& group : definition.groups)
        grouped.append(group.columns);
    for (int row = 1; row <= count; ++row) {
        const int inserted = dataWindow.insertRow(0);
        for (int column = 1; column <= definition.columns.size(); ++column) {
            const ColumnDefinition& c = definition.columns[column - 1];
            const bool isGroup = grouped.contains(c.name, Qt::CaseInsensitive);
            dataWindow.setItem(inserted, column, sampleValue(c, row, isGroup ? (row + 2) / 3 : 0));
        }
    }
}
