/*
 * Checks a loaded definition as a whole: repeated names, references to columns, bands or arguments
 * that do not exist, and expressions that do not compile. check() runs one Checker over it, which
 * throws a DefinitionError at the first fault and changes nothing. index() must have been called
 * before, as the checks find columns through columnIndex(). Structure is checked first and
 * expressions last, when the names they may use are known to be unique.
 */
#include "platform/dw/DefinitionValidator.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "platform/dw/DefinitionError.h"
#include "platform/dw/Expression.h"
#include "platform/dw/RowContext.h"
#include "platform/dw/SelectStatement.h"
#include "platform/dw/SortCriteria.h"

namespace platform {

namespace {

const QStringList& styles() {
    static const QStringList names = {QStringLiteral("grid"),     QStringLiteral("tabular"),
                                      QStringLiteral("freeform"), QStringLiteral("group"),
                                      QStringLiteral("external"), QStringLiteral("label"),
                                      QStringLiteral("nup")};
    return names;
}

// False when `key` was there already.
bool addNew(QSet<QString>& seen, const QString& key) {
    // Callers pass lower-case keys, so names that differ only in letter case count as the same, as
    // they do in the lookups.
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

QString columnField(int index, const QString& field) {
    return QStringLiteral("columns[%1].%2").arg(index).arg(field);
}

QString objectField(int index, const QString& field) {
    return QStringLiteral("objects[%1].%2").arg(index).arg(field);
}

class Checker {
  public:
    explicit Checker(const DataWindowDefinition& definition) : d(definition) {}

    void run() {
        checkHead();
        checkColumns();
        checkUpdate();
        checkSelect();
        checkGroups();
        checkObjects();
        checkExpressions();
    }

  private:
    [[noreturn]] void fail(const QString& field, const QString& problem) const {
        throw DefinitionError(d.file, field, problem);
    }

    void checkHead() const {
        const QString base = QFileInfo(d.file).completeBaseName();
        // The comparison is exact in letter case. A definition parsed without a file name has an
        // empty base and skips it.
        if (!base.isEmpty() && base != d.name)
            fail(QStringLiteral("name"),
                 QStringLiteral("\"%1\" differs from the file name \"%2\"").arg(d.name, base));
        if (!styles().contains(d.style))
            fail(QStringLiteral("style"), QStringLiteral("unknown presentation style \"%1\" (%2)")
                                              .arg(d.style, styles().join(QStringLiteral(", "))));
        QSet<QString> seen;
        for (int i = 0; i < d.arguments.size(); ++i) {
            if (!addNew(seen, d.arguments[i].name.toLower()))
                fail(QStringLiteral("arguments[%1].name").arg(i),
                     QStringLiteral("\"%1\" is declared twice").arg(d.arguments[i].name));
        }
    }

    void checkColumns() const {
        if (d.columns.isEmpty())
            fail(QStringLiteral("columns"), QStringLiteral("must hold at least one column"));
        QSet<QString> seen;
        for (int i = 0; i < d.columns.size(); ++i) {
            const ColumnDefinition& column = d.columns[i];
            // index() stores lower-case names, so of two such columns only the later would be
            // found by name.
            if (!addNew(seen, column.name.toLower()))
                fail(columnField(i, QStringLiteral("name")),
                     QStringLiteral("\"%1\" is defined twice").arg(column.name));
            if (column.edit.kind == EditStyle::Kind::CheckBox || !column.edit.codeTable.isEmpty())
                checkCodeValues(i, column);
        }
    }

    void checkCodeValues(int index, const ColumnDefinition& column) const {
        for (int e = 0; e < column.edit.codeTable.size(); ++e) {
            if (!column.type.convert(column.edit.codeTable[e].data))
                fail(columnField(index, QStringLiteral("edit.codeTable[%1].data").arg(e)),
                     QStringLiteral("is not a value of type %1").arg(column.type.toString()));
        }
        for (const QVariant& value : {column.edit.checkedValue, column.edit.uncheckedValue}) {
            // Both values may be null on a column that has a code table but is no check box, as
            // the loader demands them only for a check box.
            if (!value.isNull() && !column.type.convert(value))
                fail(columnField(index, QStringLiteral("edit.checked")),
                     QStringLiteral("is not a value of type %1").arg(column.type.toString()));
        }
    }

    void checkUpdate() const {
        bool hasKey = false;
        for (int i = 0; i < d.columns.size(); ++i) {
            // A key column without an update table is allowed; an updatable one is not, since
            // there would be no table to write.
            hasKey = hasKey || d.columns[i].key;
            if (d.updateTable.isEmpty() && d.columns[i].updatable)
                fail(columnField(i, QStringLiteral("updatable")),
                     QStringLiteral("an updatable column needs update.table"));
        }
        // Every WhereStyle identifies the stored row by its key, so without a key column no row
        // could be singled out.
        if (!d.updateTable.isEmpty() && !hasKey)
            fail(QStringLiteral("update.table"),
                 QStringLiteral("an update table needs at least one key column"));
    }

    void checkSelect() const {
        // An external DataWindow needs no SELECT, and one that is given is not looked at.
        if (d.style == u"external")
            return;
        if (d.select.trimmed().isEmpty())
            fail(QStringLiteral("select"), QStringLiteral("is missing"));
        QStringList names;
        for (const auto& argument : d.arguments)
            names.append(argument.name);
        // A SELECT that uses :kh while `arguments` lists no kh fails here; of several such names
        // the first is reported.
        const QStringList unknown = SelectStatement(d.select, names).unknownArguments();
        if (!unknown.isEmpty())
            fail(QStringLiteral("select"),
                 QStringLiteral("uses undeclared argument :%1").arg(unknown.first()));
    }

    void checkGroups() const {
        for (int g = 0; g < d.groups.size(); ++g) {
            for (const QString& column : d.groups[g].columns) {
                if (d.columnIndex(column) == 0)
                    fail(QStringLiteral("groups[%1].columns").arg(g),
                         QStringLiteral("unknown column \"%1\"").arg(column));
            }
        }
    }

    bool bandExists(const QString& band) const {
        if (DefinitionValidator::isTopBand(band))
            return true;
        const QStringList parts = band.split(u'.');
        bool isNumber = false;
        // With two groups, "header.2" gives level 2 and passes; "header.3" exceeds the count.
        // "detail.1" has the wrong first part, and "header.x" leaves isNumber false, as does any
        // name without exactly two parts.
        const int level = parts.size() == 2 ? parts[1].toInt(&isNumber) : 0;
        return isNumber && (parts[0] == u"header" || parts[0] == u"trailer") && level >= 1 &&
               level <= d.groups.size();
    }

    void checkObjects() const {
        QSet<QString> seen;
        for (int i = 0; i < d.objects.size(); ++i) {
            const DrawObject& object = d.objects[i];
            checkObjectName(i, object, seen);
            if (!bandExists(object.band))
                fail(objectField(i, QStringLiteral("band")),
                     QStringLiteral("unknown band \"%1\"").arg(object.band));
            if (object.kind == DrawObject::Kind::Column) {
                // An object without the property shows the column it is named after. With neither,
                // the name is empty and matches no column, so it fails.
                const QString column =
                    object.properties.value(QStringLiteral("column"), object.name);
                if (d.columnIndex(column) == 0)
                    fail(objectField(i, QStringLiteral("column")),
                         QStringLiteral("unknown column \"%1\"").arg(column));
            }
            if (object.kind == DrawObject::Kind::Compute &&
                object.properties.value(QStringLiteral("expression"), {}).trimmed().isEmpty())
                fail(objectField(i, QStringLiteral("expression")),
                     QStringLiteral("a computed field needs its expression"));
        }
    }

    void checkObjectName(int index, const DrawObject& object, QSet<QString>& seen) const {
        // Unnamed shapes stay out of the object lookup, while an unnamed column object goes by its
        // column's name. Text, computed fields, pictures and buttons must be named.
        const bool mayBeUnnamed =
            object.kind == DrawObject::Kind::Line || object.kind == DrawObject::Kind::Rectangle ||
            object.kind == DrawObject::Kind::Ellipse || object.kind == DrawObject::Kind::Column;
        if (object.name.isEmpty()) {
            if (!mayBeUnnamed)
                fail(objectField(index, QStringLiteral("name")), QStringLiteral("is missing"));
            // Not added to `seen`, so several unnamed objects may show the same column; index()
            // keeps the first for lookups.
            return;
        }
        if (!addNew(seen, object.name.toLower()))
            fail(objectField(index, QStringLiteral("name")),
                 QStringLiteral("\"%1\" is used twice").arg(object.name));
        // A column object may bear a column's name; another object may not, since unnamed column
        // objects enter the lookup under that name and the two would compete for it.
        if (object.kind != DrawObject::Kind::Column && d.columnIndex(object.name) != 0)
            fail(objectField(index, QStringLiteral("name")),
                 QStringLiteral("\"%1\" is the name of a column").arg(object.name));
    }

    void checkExpressions() const {
        const RowList noRows;
        const quint64 version = 0;
        RowContext context(d, noRows, version);
        try {
            SortCriteria::parse(d.sort).bind(context);
        } catch (const ExpressionError& error) {
            fail(QStringLiteral("sort"), QString::fromStdString(error.what()));
        }
        // A missing filter or validation rule arrives as empty text, so Expression::compile() has
        // to accept that.
        checkExpression(context, d.filter, QStringLiteral("filter"));
        for (int i = 0; i < d.columns.size(); ++i)
            checkExpression(context, d.columns[i].validation,
                            columnField(i, QStringLiteral("validation.rule")));
        for (int i = 0; i < d.objects.size(); ++i) {
            const PropertyMap& properties = d.objects[i].properties;
            for (const QString& path : properties.paths())
                checkProperty(context, properties.value(path, {}), objectField(i, path));
        }
        // These paths are keys of the merged property map: a bad expression in
        // groups[0].header.height is reported as "properties.header.1.height".
        for (const QString& path : d.properties.paths())
            checkProperty(context, d.properties.value(path, {}),
                          QStringLiteral("properties.") + path);
    }

    // Computed fields hold an expression; other properties may end in "~t" and an expression.
    void checkProperty(const RowContext& context, const QString& value,
                       const QString& field) const {
        if (field.endsWith(QStringLiteral(".expression"), Qt::CaseInsensitive)) {
            checkExpression(context, value, field);
            return;
        }
        // "0~t1+1" splits at 1, and mid(3) is the expression "1+1". A value without the mark is a
        // constant and is not compiled.
        const qsizetype split = value.indexOf(QStringLiteral("~t"));
        if (split >= 0)
            checkExpression(context, value.mid(split + 2), field);
    }

    void checkExpression(const RowContext& context, const QString& text,
                         const QString& field) const {
        try {
            // The compiled result is dropped; only the exception counts, and it is turned into a
            // DefinitionError that names the field.
            Expression::compile(text, context);
        } catch (const ExpressionError& error) {
            fail(field, QString::fromStdString(error.what()));
        }
    }

    const DataWindowDefinition& d;
};

}  // namespace

void DefinitionValidator::check(const DataWindowDefinition& definition) {
    Checker(definition).run();
}

// Exact in letter case: "Detail" is no band. The loader asks it too, for the keys under "bands",
// so both accept the same names.
bool DefinitionValidator::isTopBand(const QString& band) {
    return band == u"header" || band == u"detail" || band == u"summary" || band == u"footer";
}

}  // namespace platform
