/*
 * Reads and writes a DataWindow definition through text paths, each resolved in the same order:
 * the "datawindow." prefix, then a column, then another object. describe() runs get() on each
 * path, and modify() parses assignments and hands them to set(); both turn failures into text. A
 * column's built-in attributes live in its own fields and come first; its other properties belong
 * to the drawn object of the same name when there is one, else to the column. Nothing is cached,
 * so a change shows in the next get().
 */
#include "platform/dw/PropertyTree.h"

#include <QStringList>

namespace platform {

namespace {

const QString dataWindowPrefix = QStringLiteral("datawindow.");

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

bool isYes(const QString& value) {
    const QString v = value.trimmed().toLower();
    return v == u"yes" || v == u"1" || v == u"true";
}

QString variantText(const QVariant& value) {
    return value.isNull() ? QStringLiteral("?") : value.toString();
}

// Splits "name.rest" at the first dot.
std::pair<QString, QString> splitObject(const QString& path) {
    // "t_1.Font.Face" gives "t_1" and "Font.Face"; without a dot the second part is empty, which
    // get() and set() take as a failure.
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0)
        return {path, {}};
    return {path.left(dot), path.mid(dot + 1)};
}

QChar escaped(QChar c) {
    switch (c.unicode()) {
        case 't':
            return u'\t';
        case 'n':
            return u'\n';
        case 'r':
            return u'\r';
        default:
            // A quote or a tilde after ~ stands for itself, so an escaped quote enters the value
            // without ending it.
            return c;
    }
}

// Reads a value of a Modify text at `i`: quoted with ~ escapes, or bare up to a blank.
QString readValue(const QString& text, qsizetype& i, bool& ok) {
    ok = true;
    if (i >= text.size())
        return {};
    const QChar quote = text[i];
    if (quote != u'\'' && quote != u'"') {
        const qsizetype start = i;
        while (i < text.size() && !text[i].isSpace())
            ++i;
        return text.mid(start, i - start);
    }
    QString value;
    for (++i; i < text.size(); ++i) {
        if (text[i] == u'~' && i + 1 < text.size()) {
            value += escaped(text[++i]);
        } else if (text[i] == quote) {
            ++i;
            return value;
        } else {
            value += text[i];
        }
    }
    // The text ended inside the quotes; i is now its size, so modify() reports the column just
    // after the last character.
    ok = false;
    return value;
}

}  // namespace

void PropertyTree::addDefaults(DataWindowDefinition& definition) {
    const QList<std::pair<QString, QString>> defaults = {
        {QStringLiteral("Print.Preview"), QStringLiteral("no")},
        {QStringLiteral("Print.Copies"), QStringLiteral("0")},
        {QStringLiteral("Print.Collate"), QStringLiteral("yes")},
        {QStringLiteral("Print.Filename"), QString()},
        {QStringLiteral("Print.Page.Range"), QString()},
        {QStringLiteral("Print.Page.RangeInclude"), QStringLiteral("0")},
        {QStringLiteral("Print.Orientation"), QStringLiteral("0")},
        {QStringLiteral("Print.DocumentName"), QString()},
        {QStringLiteral("ReadOnly"), QStringLiteral("no")},
    };
    for (const auto& [path, value] : defaults) {
        // A value the definition already has is kept, whatever the case of its path. Paths are
        // stored without the prefix because get() cuts it off.
        if (!definition.properties.contains(path))
            definition.properties.set(path, value);
    }
}

std::optional<QString> PropertyTree::get(const QString& path) const {
    if (path.toLower().startsWith(dataWindowPrefix))
        return definition_.properties.value(path.mid(dataWindowPrefix.size()), QStringLiteral("?"));
    const auto [name, property] = splitObject(path);
    if (property.isEmpty())
        return std::nullopt;
    // columnIndex() counts from 1, with 0 or less for no column, while objectIndex() counts from 0
    // and is negative for none.
    const int column = definition_.columnIndex(name);
    if (column > 0) {
        const ColumnDefinition& definition = definition_.columns[column - 1];
        if (const std::optional<QString> value = columnAttribute(definition, property))
            return value;
        // With an object of this name only its properties are searched, not the column's;
        // columnProperties() makes the same choice, so set() writes where get() reads.
        const int object = definition_.objectIndex(name);
        if (object >= 0)
            return definition_.objects[object].properties.value(property, QStringLiteral("?"));
        return definition.properties.value(property, QStringLiteral("?"));
    }
    const int object = definition_.objectIndex(name);
    if (object < 0)
        return std::nullopt;
    const DrawObject& drawn = definition_.objects[object];
    if (property.compare(u"name", Qt::CaseInsensitive) == 0)
        return drawn.name;
    if (property.compare(u"type", Qt::CaseInsensitive) == 0)
        return DrawObject::kindName(drawn.kind);
    if (property.compare(u"band", Qt::CaseInsensitive) == 0)
        return drawn.band;
    return drawn.properties.value(property, QStringLiteral("?"));
}

bool PropertyTree::set(const QString& path, const QString& value) {
    if (path.toLower().startsWith(dataWindowPrefix)) {
        const QString property = path.mid(dataWindowPrefix.size());
        if (property.isEmpty())
            return false;
        definition_.properties.set(property, value);
        return true;
    }
    const auto [name, property] = splitObject(path);
    if (property.isEmpty())
        return false;
    const int column = definition_.columnIndex(name);
    if (column > 0) {
        ColumnDefinition& definition = definition_.columns[column - 1];
        if (setColumnAttribute(definition, property, value))
            return true;
        // Readable but not settable: name, coltype, dbname, initial and key are refused here.
        // Without this test they would be stored as plain properties that get() never reaches.
        if (columnAttribute(definition, property))
            return false;
        columnProperties(column)->set(property, value);
        return true;
    }
    const int object = definition_.objectIndex(name);
    if (object < 0)
        return false;
    // get() answers these three from the object's own fields, so a value stored among the
    // properties would never be read.
    const QString lower = property.toLower();
    if (lower == u"name" || lower == u"type" || lower == u"band")
        return false;
    definition_.objects[object].properties.set(property, value);
    return true;
}

QString PropertyTree::describe(const QString& request) const {
    QStringList lines;
    for (const QString& path : request.split(u' ', Qt::SkipEmptyParts))
        lines.append(get(path).value_or(QStringLiteral("!")));
    return lines.join(u'\n');
}

// Assignments take effect one by one: when one fails, those before it stay set and those after it
// are not tried.
QString PropertyTree::modify(const QString& request) {
    qsizetype i = 0;
    while (true) {
        while (i < request.size() && request[i].isSpace())
            ++i;
        if (i >= request.size())
            return {};
        // The start is kept for messages, counted from 1: in "a.b=1 c.d", once a.b is set, the
        // missing = is reported at column 7.
        const qsizetype start = i;
        while (i < request.size() && request[i] != u'=' && !request[i].isSpace())
            ++i;
        const QString path = request.mid(start, i - start);
        while (i < request.size() && request[i].isSpace())
            ++i;
        if (i >= request.size() || request[i] != u'=')
            return QStringLiteral("Line 1 Column %1: incorrect syntax.").arg(start + 1);
        ++i;
        // Blanks after the = are skipped too, so "a.b= c.d=1" gives a.b the value "c.d=1"; an
        // empty value before another assignment needs quotes.
        while (i < request.size() && request[i].isSpace())
            ++i;
        bool ok = false;
        const QString value = readValue(request, i, ok);
        if (!ok)
            return QStringLiteral("Line 1 Column %1: unterminated string.").arg(i + 1);
        // The path is filled in last, so a % sequence in it is not taken for a placeholder.
        if (!set(path, value))
            return QStringLiteral("Line 1 Column %1: unknown property \"%2\".")
                .arg(start + 1)
                .arg(path);
    }
}

std::optional<QString> PropertyTree::columnAttribute(const ColumnDefinition& column,
                                                     const QString& property) const {
    const QString p = property.toLower();
    if (p == u"name")
        return column.name;
    if (p == u"coltype")
        return column.type.toString();
    if (p == u"dbname")
        return column.dbName;
    if (p == u"tabsequence")
        return QString::number(column.tabOrder);
    if (p == u"edit.limit")
        return QString::number(column.editLimit());
    // An empty format, validation or validation message reads as "?", no value; an empty heading
    // is returned as it is.
    if (p == u"format")
        return column.format.isEmpty() ? QStringLiteral("?") : column.format;
    if (p == u"validation")
        return column.validation.isEmpty() ? QStringLiteral("?") : column.validation;
    if (p == u"validationmsg")
        return column.validationMessage.isEmpty() ? QStringLiteral("?") : column.validationMessage;
    if (p == u"initial")
        return variantText(column.initial);
    if (p == u"heading")
        return column.heading;
    if (p == u"update")
        return yesNo(column.updatable);
    if (p == u"key")
        return yesNo(column.key);
    return std::nullopt;
}

bool PropertyTree::setColumnAttribute(ColumnDefinition& column, const QString& property,
                                      const QString& value) {
    const QString p = property.toLower();
    if (p == u"tabsequence") {
        // toInt() gives 0 for text that is not a whole number, and the assignment still counts as
        // done.
        column.tabOrder = value.trimmed().toInt();
        return true;
    }
    if (p == u"edit.limit") {
        column.edit.limit = value.trimmed().toInt();
        return true;
    }
    if (p == u"format") {
        column.format = value;
        return true;
    }
    if (p == u"validation") {
        column.validation = value;
        return true;
    }
    if (p == u"validationmsg") {
        column.validationMessage = value;
        return true;
    }
    if (p == u"heading") {
        column.heading = value;
        return true;
    }
    if (p == u"update") {
        column.updatable = isYes(value);
        return true;
    }
    return false;
}

// Takes a 1-based index that must exist. The pointer leads into the lists of definition_, so it is
// to be used before they change.
PropertyMap* PropertyTree::columnProperties(int columnIndex) {
    ColumnDefinition& column = definition_.columns[columnIndex - 1];
    const int object = definition_.objectIndex(column.name);
    if (object >= 0)
        return &definition_.objects[object].properties;
    return &column.properties;
}

}  // namespace platform
