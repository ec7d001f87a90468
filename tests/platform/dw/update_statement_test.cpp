#include <gtest/gtest.h>

#include "platform/dw/DefinitionLoader.h"
#include "platform/dw/UpdateStatement.h"
#include "platform/text/Decimal.h"

using platform::DataWindowDefinition;
using platform::Decimal;
using platform::Row;
using platform::RowStatus;
using platform::UpdateStatement;

namespace {

// Sales lines: key zjh + xgsj, a read-only name, updatable price, quantity and text.
DataWindowDefinition lines(const char* where) {
    DataWindowDefinition definition =
        platform::DefinitionLoader::parse(QStringLiteral(R"json({
        "name": "dw_lines", "style": "grid",
        "select": "SELECT zjh, xgsj, pjmc, dj, sl, pxq FROM khb",
        "update": {"table": "khb", "where": "%1"},
        "columns": [
            {"name": "zjh", "type": "char(12)", "key": true, "updatable": true},
            {"name": "xgsj", "type": "char(22)", "key": true, "updatable": true},
            {"name": "pjmc", "type": "char(16)"},
            {"name": "dj", "type": "decimal(2)", "updatable": true},
            {"name": "sl", "type": "long", "updatable": true},
            {"name": "pxq", "type": "char(16)", "updatable": true, "dbName": "khb.pxq"}
        ]})json")
                                              .arg(QString::fromLatin1(where))
                                              .toUtf8(),
                                          "dw_lines.json");
    return definition;
}

Decimal amount(const char* text) {
    return *Decimal::fromString(QString::fromLatin1(text));
}

Row storedLine() {
    return Row({"040512083000", "2004/05/12 08:30:00 15", "显卡", amount("10.00").toVariant(),
                qint64(2), QVariant()},
               RowStatus::NotModified);
}

struct Shape {
    const char* where;
    QString sql;
    QVariantList params;
};

TEST(UpdateStatement, WhereClauseFollowsTheWhereStyle) {
    const Shape shapes[] = {
        {"key",
         "UPDATE khb SET dj = ? WHERE zjh = ? AND xgsj = ?",
         {amount("12.35").toVariant(), "040512083000", "2004/05/12 08:30:00 15"}},
        {"keyAndModified",
         "UPDATE khb SET dj = ? WHERE zjh = ? AND xgsj = ? AND dj = ?",
         {amount("12.35").toVariant(), "040512083000", "2004/05/12 08:30:00 15",
          amount("10.00").toVariant()}},
        {"keyAndUpdatable",
         "UPDATE khb SET dj = ? WHERE zjh = ? AND xgsj = ? AND dj = ? AND sl = ? AND pxq IS NULL",
         {amount("12.35").toVariant(), "040512083000", "2004/05/12 08:30:00 15",
          amount("10.00").toVariant(), qint64(2)}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.where);
        Row row = storedLine();
        row.set(3, amount("12.345").toVariant());
        const UpdateStatement statement = UpdateStatement::forUpdate(lines(shape.where), row);
        EXPECT_EQ(statement.sql, shape.sql);
        EXPECT_EQ(statement.params, shape.params);
    }
}

TEST(UpdateStatement, ChangedKeyIsFoundByItsOriginalValue) {
    Row row = storedLine();
    row.set(1, "2004/05/12 09:00:00 00");
    row.set(5, "一年 ");
    const UpdateStatement statement = UpdateStatement::forUpdate(lines("keyAndModified"), row);
    EXPECT_EQ(statement.sql,
              "UPDATE khb SET xgsj = ?, pxq = ? WHERE zjh = ? AND xgsj = ? AND pxq IS NULL");
    EXPECT_EQ(statement.params, QVariantList({"2004/05/12 09:00:00 00", "一年 ", "040512083000",
                                              "2004/05/12 08:30:00 15"}));
}

TEST(UpdateStatement, StoredTextIsComparedWithoutTrailingBlanks) {
    Row row = storedLine();
    row.set(5, "一年 ");
    row.markStored();
    row.set(5, "两年");
    const UpdateStatement statement = UpdateStatement::forUpdate(lines("keyAndModified"), row);
    EXPECT_EQ(statement.sql,
              "UPDATE khb SET pxq = ? WHERE zjh = ? AND xgsj = ? AND "
              "RTRIM(pxq) = ?");
    EXPECT_EQ(statement.params.last(), "一年");
}

TEST(UpdateStatement, InsertWritesTheUpdatableColumnsThatHoldValues) {
    Row row({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            RowStatus::New);
    row.set(0, "040512083000");
    row.set(2, "显卡");
    row.set(3, amount("0.125").toVariant());
    const UpdateStatement statement = UpdateStatement::forInsert(lines("key"), row);
    EXPECT_EQ(statement.sql, "INSERT INTO khb (zjh, dj) VALUES (?, ?)");
    EXPECT_EQ(statement.params, QVariantList({"040512083000", amount("0.13").toVariant()}));
}

TEST(UpdateStatement, DeleteFindsTheRowByItsOriginalValues) {
    Row row = storedLine();
    row.set(4, qint64(5));
    const UpdateStatement statement = UpdateStatement::forDelete(lines("keyAndModified"), row);
    EXPECT_EQ(statement.sql, "DELETE FROM khb WHERE zjh = ? AND xgsj = ? AND sl = ?");
    EXPECT_EQ(statement.params,
              QVariantList({"040512083000", "2004/05/12 08:30:00 15", qint64(2)}));
}

// One update writes many rows with texts kept by their shape: a row must get the text it would
// get on its own, also right after rows set or found differently.
TEST(UpdateStatement, RowsOfAnUpdateGetTheTextsTheyWouldGetAlone) {
    const DataWindowDefinition definition = lines("keyAndUpdatable");
    Row noWarranty = storedLine();
    noWarranty.set(3, amount("11.00").toVariant());
    Row warranty = storedLine();
    warranty.set(5, "一年");
    warranty.markStored();
    warranty.set(3, amount("12.00").toVariant());
    Row twoChanges = storedLine();
    twoChanges.set(3, amount("13.00").toVariant());
    twoChanges.set(4, qint64(7));
    Row inserted(
        {"040512083001", "2004/05/12 08:31:00 00", QVariant(), QVariant(), QVariant(), QVariant()},
        RowStatus::New);
    inserted.set(3, amount("14.00").toVariant());

    QHash<QByteArray, QString> texts;
    for (const Row* row : {&noWarranty, &warranty, &noWarranty, &twoChanges, &warranty}) {
        const UpdateStatement alone = UpdateStatement::forUpdate(definition, *row);
        const UpdateStatement kept = UpdateStatement::forUpdate(definition, *row, &texts);
        EXPECT_EQ(kept.sql, alone.sql);
        EXPECT_EQ(kept.params, alone.params);
        EXPECT_EQ(UpdateStatement::forDelete(definition, *row, &texts).sql,
                  UpdateStatement::forDelete(definition, *row).sql);
    }
    EXPECT_EQ(UpdateStatement::forInsert(definition, inserted, &texts).sql,
              "INSERT INTO khb (zjh, xgsj, dj) VALUES (?, ?, ?)");
}

TEST(UpdateStatement, ChangeOfReadOnlyColumnsWritesNothing) {
    Row row = storedLine();
    row.set(2, "声卡");
    EXPECT_TRUE(UpdateStatement::forUpdate(lines("key"), row).sql.isEmpty());
}

}  // namespace
