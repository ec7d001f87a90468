#pragma once

#include <QList>
#include <QVariantList>

#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

// A database with the table `parts` (the layout of dw_test_parts) holding three parts:
// A1 显卡 七彩虹 100.00 5 "0", A2 内存 金士顿 200.00 3 "0", A3 硬盘 希捷 300.00 0 "1".
class PartsDatabaseTest : public testsupport::DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(sqlca().execute("CREATE TABLE parts (xlh VARCHAR(12) NOT NULL PRIMARY KEY, "
                                  "pjmc VARCHAR(16), pp VARCHAR(16), dj NUMERIC(15,2), sl INTEGER, "
                                  "bz VARCHAR(1))"),
                  0)
            << testsupport::describe(sqlca());
        const QList<QVariantList> parts = {
            {"A1", "显卡", "七彩虹", "100.00", 5, "0"},
            {"A2", "内存", "金士顿", "200.00", 3, "0"},
            {"A3", "硬盘", "希捷", "300.00", 0, "1"},
        };
        for (const QVariantList& part : parts)
            ASSERT_EQ(sqlca().execute("INSERT INTO parts VALUES (?, ?, ?, ?, ?, ?)", part), 0)
                << testsupport::describe(sqlca());
        ASSERT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());
    }

    // The stored rows as seen from another connection, ordered by key: "xlh pjmc pp dj sl".
    QStringList storedParts() {
        auto other = database().connect();
        QList<QVariantList> rows;
        other->select("SELECT xlh, pjmc, pp, dj, sl FROM parts ORDER BY xlh", {}, rows);
        QStringList lines;
        for (const QVariantList& row : rows) {
            QStringList fields;
            for (const QVariant& value : row)
                fields.append(value.isNull() ? QStringLiteral("null") : value.toString());
            lines.append(fields.join(u' '));
        }
        return lines;
    }
};
