/*
 * Turns the JSON text of a DataWindow definition into a DataWindowDefinition, stopping at the
 * first fault with a DefinitionError. parse() wraps the top object in a Fields reader and passes
 * it to one helper per section; those make further readers for nested objects, each with its own
 * path, so errors point into the file. A reader records the keys asked for, and finish() then
 * refuses the rest, so it must come after the last read. Once all sections are read, index() fills
 * the name lookups and DefinitionValidator checks what spans several fields, in that order,
 * because the validator uses the lookups.
 */
#include "platform/dw/DefinitionLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "platform/dw/DefinitionError.h"
#include "platform/dw/DefinitionValidator.h"

namespace platform {

namespace {

// One JSON object being read: typed field access with errors that name the field's path, and a
// check that no unknown field (a typing error in the file) is left.
class Fields {
  public:
    // Keeps its own copies, so a reader may be built from a temporary object or path. Qt shares
    // the data until a write, which makes the copies cheap.
    Fields(const QJsonObject& object, const QString& path, const QString& file)
        : object_(object), path_(path), file_(file) {}

    // The top object has an empty path, so its keys stand alone: "name" there, but
    // "columns[3].name" in the reader whose path is "columns[3]".
    QString path(const QString& key) const { return path_.isEmpty() ? key : path_ + u'.' + key; }
    [[noreturn]] void fail(const QString& key, const QString& problem) const {
        throw DefinitionError(file_, path(key), problem);
    }
    // Does not count as a read: the key must still be fetched, or finish() reports it as unknown.
    bool has(const QString& key) const { return object_.contains(key); }

    // Takes an absent field and an explicit null alike as empty text. With `required`, an absent
    // one fails in take(), but a null still comes back empty.
    QString text(const QString& key, bool required = false) {
        const QJsonValue value = take(key, required);
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isString())
            fail(key, QStringLiteral("must be a text"));
        return value.toString();
    }

    QString requiredText(const QString& key) {
        const QString value = text(key, true);
        if (value.trimmed().isEmpty())
            fail(key, QStringLiteral("must not be empty"));
        return value;
    }

    bool flag(const QString& key, bool fallback = false) {
        const QJsonValue value = take(key, false);
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            fail(key, QStringLiteral("must be true or false"));
        return value.toBool();
    }

    int whole(const QString& key, int fallback = 0, int minimum = 0) {
        const QJsonValue value = take(key, false);
        if (value.isUndefined())
            return fallback;
        const double number = value.toDouble(-1e300);
        if (!value.isDouble() || number != static_cast<int>(number) || number < minimum)
            fail(key, QStringLiteral("must be a whole number of at least %1").arg(minimum));
        return static_cast<int>(number);
    }

    // An absent list reads as an empty one, so the callers' loops simply do nothing; `required`
    // turns absence into an error, while a present but empty list is left to the caller to judge.
    QJsonArray array(const QString& key, bool required = false) {
        const QJsonValue value = take(key, required);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            fail(key, QStringLiteral("must be a list"));
        return value.toArray();
    }

    // Callers cannot tell an absent object from {} by the result; where that matters they ask
    // has() first, as readColumn() does for "edit".
    QJsonObject object(const QString& key) {
        const QJsonValue value = take(key, false);
        if (value.isUndefined())
            return {};
        if (!value.isObject())
            fail(key, QStringLiteral("must be an object"));
        return value.toObject();
    }

    QJsonValue any(const QString& key) { return take(key, false); }

    // Fails on the first field that was not read.
    void finish() const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!read_.contains(it.key()))
                fail(it.key(), QStringLiteral("unknown field"));
        }
    }

  private:
    // Every typed read passes through here, which is how finish() knows a key. An absent optional
    // key is recorded too, which changes nothing, as finish() walks the keys the object really
    // has.
    QJsonValue take(const QString& key, bool required) {
        read_.insert(key);
        const QJsonValue value = object_.value(key);
        if (required && value.isUndefined())
            fail(key, QStringLiteral("is missing"));
        return value;
    }

    QJsonObject object_;
    QString path_;
    QString file_;
    QSet<QString> read_;
};

QString indexed(const QString& list, int index) {
    return QStringLiteral("%1[%2]").arg(list).arg(index);
}

// Throws directly, not through Fields::fail(), because the reader for this element can be built
// only once it is known to be an object.
QJsonObject elementObject(const QJsonArray& list, int index, const QString& path,
                          const QString& file) {
    if (!list.at(index).isObject())
        throw DefinitionError(file, path, QStringLiteral("must be an object"));
    return list.at(index).toObject();
}

bool isIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// Properties are kept as text, whatever their JSON type. true becomes "yes"; 15 digits print
// 1234567 as "1234567", where the default of 6 would give "1.23457e+06", and 0.1 as "0.1".
QString scalarText(const QJsonValue& value) {
    if (value.isBool())
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// Numbers stay doubles here, even whole ones; ColumnType::convert() later fits them to the column.
// Null, lists, objects and absent fields give an invalid QVariant, whose isNull() the callers use
// as the test for a missing value.
QVariant scalarValue(const QJsonValue& value) {
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool();
    return {};
}

// Nested objects become dotted paths: {"font": {"face": "宋体"}} is "font.face".
void readProperties(const QJsonObject& object, const QString& prefix, PropertyMap& properties,
                    const QString& file, const QString& path) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Two names run side by side: `name` is the property's key, `where` its place in the file
        // for errors. For the first group's header {"height": 80} they are "header.1.height" and
        // "groups[0].header.height".
        const QString name = prefix.isEmpty() ? it.key() : prefix + u'.' + it.key();
        const QString where = path.isEmpty() ? it.key() : path + u'.' + it.key();
        if (it.value().isObject())
            readProperties(it.value().toObject(), name, properties, file, where);
        else if (it.value().isArray() || it.value().isNull())
            throw DefinitionError(file, where, QStringLiteral("must be a text, number or flag"));
        else
            properties.set(name, scalarText(it.value()));
    }
}

// An "edit" object without a style is a plain edit field. The match is exact in letter case, so
// "editmask" fails with the list of accepted names.
EditStyle::Kind editKind(Fields& fields) {
    static const QList<std::pair<QString, EditStyle::Kind>> kinds = {
        {QStringLiteral("edit"), EditStyle::Kind::Edit},
        {QStringLiteral("editMask"), EditStyle::Kind::EditMask},
        {QStringLiteral("dropDownDataWindow"), EditStyle::Kind::DropDownDataWindow},
        {QStringLiteral("dropDownList"), EditStyle::Kind::DropDownList},
        {QStringLiteral("radioButtons"), EditStyle::Kind::RadioButtons},
        {QStringLiteral("checkBox"), EditStyle::Kind::CheckBox},
    };
    const QString style = fields.text(QStringLiteral("style"));
    if (style.isEmpty())
        return EditStyle::Kind::Edit;
    for (const auto& [name, kind] : kinds) {
        if (name == style)
            return kind;
    }
    fields.fail(QStringLiteral("style"),
                QStringLiteral("unknown edit style \"%1\" (edit, editMask, dropDownDataWindow, "
                               "dropDownList, radioButtons, checkBox)")
                    .arg(style));
}

// Entries keep the order of the file. Takes the caller's reader, so that "codeTable" counts as
// read there and the entry paths continue the column's, as in "columns[2].edit.codeTable[0]".
QList<CodeTableEntry> readCodeTable(Fields& fields, const QString& file) {
    QList<CodeTableEntry> table;
    const QJsonArray entries = fields.array(QStringLiteral("codeTable"));
    for (int i = 0; i < entries.size(); ++i) {
        const QString path = fields.path(indexed(QStringLiteral("codeTable"), i));
        Fields entry(elementObject(entries, i, path, file), path, file);
        CodeTableEntry item;
        item.display = entry.text(QStringLiteral("display"), true);
        item.data = scalarValue(entry.any(QStringLiteral("data")));
        // Only null is refused: 0 and false are proper data. A list or an object as data also ends
        // here, since scalarValue() gives null for it.
        if (item.data.isNull())
            entry.fail(QStringLiteral("data"), QStringLiteral("is missing"));
        entry.finish();
        table.append(item);
    }
    return table;
}

// Every field is read whatever the kind, so one that the chosen kind does not use is still
// accepted; only the requirements at the end depend on the kind.
EditStyle readEditStyle(const QJsonObject& object, const QString& path, const QString& file) {
    Fields fields(object, path, file);
    EditStyle edit;
    edit.kind = editKind(fields);
    edit.limit = fields.whole(QStringLiteral("limit"));
    edit.mask = fields.text(QStringLiteral("mask"));
    edit.dataWindow = fields.text(QStringLiteral("dataWindow"));
    edit.displayColumn = fields.text(QStringLiteral("displayColumn"));
    edit.dataColumn = fields.text(QStringLiteral("dataColumn"));
    edit.allowEdit = fields.flag(QStringLiteral("allowEdit"));
    edit.codeTable = readCodeTable(fields, file);
    edit.checkedValue = scalarValue(fields.any(QStringLiteral("checked")));
    edit.uncheckedValue = scalarValue(fields.any(QStringLiteral("unchecked")));
    edit.displayOnly = fields.flag(QStringLiteral("displayOnly"));
    edit.password = fields.flag(QStringLiteral("password"));
    edit.spin = fields.flag(QStringLiteral("spin"));
    // Comes before the checks on the kind, so that a misspelt "datawindow" is reported as an
    // unknown field and not as a missing dataWindow.
    fields.finish();
    if (edit.kind == EditStyle::Kind::DropDownDataWindow &&
        (edit.dataWindow.isEmpty() || edit.displayColumn.isEmpty() || edit.dataColumn.isEmpty()))
        fields.fail(QStringLiteral("dataWindow"),
                    QStringLiteral("a drop-down DataWindow needs dataWindow, displayColumn and "
                                   "dataColumn"));
    if (edit.kind == EditStyle::Kind::CheckBox &&
        (edit.checkedValue.isNull() || edit.uncheckedValue.isNull()))
        fields.fail(QStringLiteral("checked"),
                    QStringLiteral("a check box needs its checked and unchecked values"));
    if (edit.kind == EditStyle::Kind::EditMask && edit.mask.isEmpty())
        fields.fail(QStringLiteral("mask"), QStringLiteral("an edit mask needs its mask"));
    return edit;
}

ColumnDefinition readColumn(const QJsonObject& object, const QString& path, const QString& file) {
    Fields fields(object, path, file);
    ColumnDefinition column;
    column.name = fields.requiredText(QStringLiteral("name"));
    if (!isIdentifier(column.name))
        fields.fail(QStringLiteral("name"),
                    QStringLiteral("\"%1\" is not a column name").arg(column.name));
    const QString typeText = fields.requiredText(QStringLiteral("type"));
    const std::optional<ColumnType> type = ColumnType::parse(typeText);
    if (!type)
        fields.fail(QStringLiteral("type"),
                    QStringLiteral("unknown type \"%1\" (char(n), decimal(n), long, number, date, "
                                   "datetime)")
                        .arg(typeText));
    column.type = *type;
    // "pjb.xlh" names the update table's column xlh: statements name columns unqualified.
    column.dbName = fields.text(QStringLiteral("dbName")).section(u'.', -1);
    if (column.dbName.isEmpty())
        column.dbName = column.name;
    column.heading = fields.text(QStringLiteral("heading"));
    column.key = fields.flag(QStringLiteral("key"));
    column.updatable = fields.flag(QStringLiteral("updatable"));
    column.tabOrder = fields.whole(QStringLiteral("tabOrder"));
    column.format = fields.text(QStringLiteral("format"));
    // has() keeps the default EditStyle when "edit" is absent. A present {} still goes through
    // readEditStyle() and comes out as a plain edit.
    if (fields.has(QStringLiteral("edit")))
        column.edit = readEditStyle(fields.object(QStringLiteral("edit")),
                                    fields.path(QStringLiteral("edit")), file);
    const QJsonObject validation = fields.object(QStringLiteral("validation"));
    // An empty object counts as no validation; otherwise the rule must be there, while the message
    // may stay empty. The rule's syntax is checked later, in DefinitionValidator.
    if (!validation.isEmpty()) {
        Fields rule(validation, fields.path(QStringLiteral("validation")), file);
        column.validation = rule.requiredText(QStringLiteral("rule"));
        column.validationMessage = rule.text(QStringLiteral("message"));
        rule.finish();
    }
    const QJsonValue initial = fields.any(QStringLiteral("initial"));
    if (!initial.isUndefined() && !initial.isNull()) {
        // Converted here, after the type is known, so the definition holds an initial value that
        // fits its column. No result and a null result both fail: an absent or null "initial" has
        // already been passed over, so something was given.
        const std::optional<QVariant> value = column.type.convert(scalarValue(initial));
        if (!value || value->isNull())
            fields.fail(QStringLiteral("initial"),
                        QStringLiteral("is not a value of type %1").arg(column.type.toString()));
        column.initial = *value;
    }
    fields.finish();
    return column;
}

DataWindowDefinition::WhereStyle whereStyle(Fields& fields) {
    const QString style = fields.text(QStringLiteral("where"));
    if (style.isEmpty() || style == u"keyAndModified")
        return DataWindowDefinition::WhereStyle::KeyAndModified;
    if (style == u"key")
        return DataWindowDefinition::WhereStyle::Key;
    if (style == u"keyAndUpdatable")
        return DataWindowDefinition::WhereStyle::KeyAndUpdatable;
    fields.fail(QStringLiteral("where"),
                QStringLiteral("unknown where style \"%1\" (key, keyAndUpdatable, "
                               "keyAndModified)")
                    .arg(style));
}

void readUpdate(Fields& top, DataWindowDefinition& definition, const QString& file) {
    const QJsonObject update = top.object(QStringLiteral("update"));
    if (update.isEmpty())
        return;
    Fields fields(update, QStringLiteral("update"), file);
    definition.updateTable = fields.requiredText(QStringLiteral("table"));
    definition.whereStyle = whereStyle(fields);
    fields.finish();
}

void readArguments(Fields& top, DataWindowDefinition& definition, const QString& file) {
    static const QStringList types = {QStringLiteral("string"),  QStringLiteral("number"),
                                      QStringLiteral("decimal"), QStringLiteral("long"),
                                      QStringLiteral("date"),    QStringLiteral("datetime")};
    const QJsonArray list = top.array(QStringLiteral("arguments"));
    for (int i = 0; i < list.size(); ++i) {
        const QString path = indexed(QStringLiteral("arguments"), i);
        Fields fields(elementObject(list, i, path, file), path, file);
        DataWindowDefinition::Argument argument;
        argument.name = fields.requiredText(QStringLiteral("name"));
        argument.type = fields.requiredText(QStringLiteral("type"));
        if (!types.contains(argument.type))
            fields.fail(QStringLiteral("type"),
                        QStringLiteral("unknown argument type \"%1\" (%2)")
                            .arg(argument.type, types.join(QStringLiteral(", "))));
        fields.finish();
        definition.arguments.append(argument);
    }
}

void readBandProperties(const QJsonObject& band, const QString& prefix, const QString& path,
                        DataWindowDefinition& definition, const QString& file) {
    readProperties(band, prefix, definition.properties, file, path);
}

void readGroups(Fields& top, DataWindowDefinition& definition, const QString& file) {
    const QJsonArray list = top.array(QStringLiteral("groups"));
    for (int i = 0; i < list.size(); ++i) {
        const QString path = indexed(QStringLiteral("groups"), i);
        Fields fields(elementObject(list, i, path, file), path, file);
        DataWindowDefinition::Group group;
        const QJsonArray columns = fields.array(QStringLiteral("columns"), true);
        // toString() turns an entry that is not a text into an empty name, which the validator's
        // checkGroups() then refuses as an unknown column.
        for (const QJsonValue& column : columns)
            group.columns.append(column.toString());
        if (group.columns.isEmpty())
            fields.fail(QStringLiteral("columns"), QStringLiteral("must name a column"));
        group.newPage = fields.flag(QStringLiteral("newPage"));
        group.resetPageCount = fields.flag(QStringLiteral("resetPageCount"));
        // Groups count from 1 in band names, in the order of the list: groups[0] owns "header.1"
        // and "trailer.1", the names bandExists() accepts for objects.
        const QString level = QString::number(i + 1);
        readBandProperties(fields.object(QStringLiteral("header")),
                           QStringLiteral("header.") + level, fields.path(QStringLiteral("header")),
                           definition, file);
        readBandProperties(fields.object(QStringLiteral("trailer")),
                           QStringLiteral("trailer.") + level,
                           fields.path(QStringLiteral("trailer")), definition, file);
        fields.finish();
        definition.groups.append(group);
    }
}

void readBands(Fields& top, DataWindowDefinition& definition, const QString& file) {
    const QJsonObject bands = top.object(QStringLiteral("bands"));
    // The keys are walked directly, without a reader, because each key is itself a band name; the
    // test on isTopBand() takes the place of finish(). Bands of groups, such as "header.1", are
    // refused here and belong under "groups".
    for (auto it = bands.begin(); it != bands.end(); ++it) {
        const QString path = QStringLiteral("bands.") + it.key();
        if (!DefinitionValidator::isTopBand(it.key()))
            throw DefinitionError(file, path,
                                  QStringLiteral("unknown band (header, detail, summary, footer)"));
        if (!it.value().isObject())
            throw DefinitionError(file, path, QStringLiteral("must be an object"));
        readBandProperties(it.value().toObject(), it.key(), path, definition, file);
    }
}

DrawObject::Kind objectKind(Fields& fields) {
    const QString type = fields.requiredText(QStringLiteral("type"));
    // The accepted texts come from kindName(). A new kind must be added to this list before a file
    // can use it, and to the message below.
    for (DrawObject::Kind kind :
         {DrawObject::Kind::Text, DrawObject::Kind::Column, DrawObject::Kind::Compute,
          DrawObject::Kind::Picture, DrawObject::Kind::Line, DrawObject::Kind::Rectangle,
          DrawObject::Kind::Ellipse, DrawObject::Kind::Button}) {
        if (DrawObject::kindName(kind) == type)
            return kind;
    }
    fields.fail(QStringLiteral("type"),
                QStringLiteral("unknown object type \"%1\" (text, column, compute, bitmap, line, "
                               "rectangle, ellipse, button)")
                    .arg(type));
}

// No finish() here: whatever is left besides type, name and band becomes a property, so no field
// of an object counts as unknown.
DrawObject readObject(const QJsonObject& object, const QString& path, const QString& file) {
    Fields fields(object, path, file);
    DrawObject drawn;
    drawn.kind = objectKind(fields);
    drawn.name = fields.text(QStringLiteral("name"));
    drawn.band = fields.requiredText(QStringLiteral("band"));
    QJsonObject rest = object;
    rest.remove(QStringLiteral("type"));
    rest.remove(QStringLiteral("name"));
    rest.remove(QStringLiteral("band"));
    readProperties(rest, {}, drawn.properties, file, path);
    return drawn;
}

void readObjects(Fields& top, DataWindowDefinition& definition, const QString& file) {
    const QJsonArray list = top.array(QStringLiteral("objects"));
    for (int i = 0; i < list.size(); ++i) {
        const QString path = indexed(QStringLiteral("objects"), i);
        definition.objects.append(readObject(elementObject(list, i, path, file), path, file));
    }
}

// The order matters: a column's place in this list, plus 1, is the number columnIndex() gives.
void readColumns(Fields& top, DataWindowDefinition& definition, const QString& file) {
    const QJsonArray list = top.array(QStringLiteral("columns"), true);
    for (int i = 0; i < list.size(); ++i) {
        const QString path = indexed(QStringLiteral("columns"), i);
        definition.columns.append(readColumn(elementObject(list, i, path, file), path, file));
    }
}

}  // namespace

DataWindowDefinition DefinitionLoader::parse(const QByteArray& json, const QString& file) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw DefinitionError(file, QStringLiteral("offset %1").arg(error.offset),
                              error.errorString());
    if (!document.isObject())
        throw DefinitionError(file, QStringLiteral("(top)"), QStringLiteral("must be an object"));

    DataWindowDefinition definition;
    definition.file = file;
    Fields top(document.object(), {}, file);
    definition.name = top.requiredText(QStringLiteral("name"));
    definition.style = top.requiredText(QStringLiteral("style"));
    readArguments(top, definition, file);
    definition.select = top.text(QStringLiteral("select"));
    readUpdate(top, definition, file);
    readColumns(top, definition, file);
    definition.sort = top.text(QStringLiteral("sort"));
    definition.filter = top.text(QStringLiteral("filter"));
    readGroups(top, definition, file);
    readBands(top, definition, file);
    readObjects(top, definition, file);
    // Goes into the same map as the band properties read above, so "detail": {"height": 80} here
    // and under "bands" yields the same key, "detail.height".
    readProperties(top.object(QStringLiteral("properties")), {}, definition.properties, file,
                   QStringLiteral("properties"));
    top.finish();
    // check() looks up columns through columnIndex(), which answers 0 for every name until index()
    // has run; groups would then fail on their first column.
    definition.index();
    DefinitionValidator::check(definition);
    return definition;
}

// An unreadable file throws the same error type as a malformed one, so callers need one catch. The
// path is passed on as the file name, and the validator compares its base name with "name".
DataWindowDefinition DefinitionLoader::load(const QString& path) {
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        throw DefinitionError(path, QStringLiteral("(file)"), input.errorString());
    return parse(input.readAll(), path);
}

}  // namespace platform
