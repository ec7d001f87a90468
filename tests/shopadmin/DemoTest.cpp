#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "DemoStaff.h"
#include "ShopFolderTest.h"
#include "platform/sys/Password.h"
#include "platform/text/Decimal.h"

namespace shopadmin_test {
namespace {

using platform::Decimal;

Decimal dec(const QVariant& value) {
    return Decimal::fromVariant(value);
}

// A demo shop per test, connected as the program would be.
class DemoTest : public ShopFolderTest {
  protected:
    void SetUp() override {
        ShopFolderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        run_ = folder().make("demo");
        ASSERT_EQ(run_.exitCode, 0) << describe(run_);
        sqlca_ = folder().connect();
        ASSERT_EQ(sqlca_->SQLCode, 0) << testsupport::describe(*sqlca_);
    }

    QList<QVariantList> rows(const QString& sql) { return rowsOf(*sqlca_, sql); }
    int count(const QString& sql) { return rows(sql).value(0).value(0).toInt(); }

    ToolRun run_;
    std::unique_ptr<platform::Transaction> sqlca_;
};

TEST_P(DemoTest, EverySaleHasOneTotalRowMatchingItsLines) {
    QHash<QString, Decimal> lineTotals;
    QHash<QString, Decimal> lineCosts;
    for (const QVariantList& line : rows("SELECT zjh, dj, sl, je, in_price, cje FROM khb")) {
        const QString zjh = line[0].toString();
        EXPECT_EQ(dec(line[1]) * Decimal(line[2].toInt()), dec(line[3])) << zjh.toStdString();
        lineTotals[zjh] += dec(line[3]);
        lineCosts[zjh] += dec(line[4]) * Decimal(line[2].toInt());
    }
    ASSERT_GT(lineTotals.size(), 50);

    const QList<QVariantList> totals = rows("SELECT zjh, cje, cbe, yfk, bjj1, bjj2, bz FROM fyzb");
    EXPECT_EQ(totals.size(), lineTotals.size()) << "a total row without lines, or the reverse";
    for (const QVariantList& total : totals) {
        const QString zjh = total[0].toString();
        ASSERT_TRUE(lineTotals.contains(zjh)) << zjh.toStdString();
        EXPECT_EQ(dec(total[1]), lineTotals[zjh]) << zjh.toStdString();
        EXPECT_EQ(dec(total[2]), lineCosts[zjh]) << zjh.toStdString();
        const Decimal paid = dec(total[3]) + dec(total[4]) + dec(total[5]);
        if (total[6] == "1") {
            EXPECT_EQ(paid, dec(total[1])) << "marked paid: " << zjh.toStdString();
        } else {
            EXPECT_LT(paid, dec(total[1])) << "outstanding: " << zjh.toStdString();
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM khb k WHERE k.cje <> "
                    "(SELECT f.cje FROM fyzb f WHERE f.zjh = k.zjh)"),
              0)
        << "every line repeats the deal amount";
    EXPECT_GT(count("SELECT COUNT(*) FROM fyzb WHERE bz = '0'"), 0) << "some sales outstanding";
}

// Every stock movement holds the balance after it; in time order they add up to pjb.sl.
TEST_P(DemoTest, EachPartsMovementsAddUpToItsStock) {
    QHash<QString, qint64> balance;
    for (const QVariantList& m :
         rows("SELECT xlh, xgsj, dz, jckl, sl FROM pjllb ORDER BY xlh, xgsj")) {
        const QString xlh = m[0].toString();
        const QString kind = m[2].toString();
        ASSERT_TRUE(QStringList({"入库", "退货", "出库", "退库"}).contains(kind))
            << kind.toStdString();
        const qint64 quantity = m[3].toLongLong();
        balance[xlh] += (kind == "入库" || kind == "退货") ? quantity : -quantity;
        EXPECT_EQ(m[4].toLongLong(), balance[xlh])
            << xlh.toStdString() << " at " << m[1].toString().toStdString();
    }
    for (const QVariantList& part : rows("SELECT xlh, sl FROM pjb")) {
        EXPECT_EQ(part[1].toLongLong(), balance.value(part[0].toString(), 0))
            << part[0].toString().toStdString();
    }
    EXPECT_GT(count("SELECT COUNT(*) FROM pjb WHERE sl = 0"), 0) << "a few parts out of stock";
    EXPECT_GT(count("SELECT COUNT(*) FROM pjb WHERE sl < 0"), 0) << "a few sold below zero";
}

TEST_P(DemoTest, EveryDocumentLineHasItsMovement) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM khb k WHERE NOT EXISTS (SELECT 1 FROM pjllb m WHERE "
                    "m.zjh = k.zjh AND m.xgsj = k.xgsj AND m.xlh = k.xlh AND m.jckl = k.sl AND "
                    "m.dz = '出库')"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM jkb j WHERE NOT EXISTS (SELECT 1 FROM pjllb m WHERE "
                    "m.zjh = j.zjh AND m.xgsj = j.xgsj AND m.xlh = j.xlh AND m.jckl = j.sl AND "
                    "m.dz = CASE WHEN j.sl > 0 THEN '入库' ELSE '退货' END)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pjllb"),
              count("SELECT COUNT(*) FROM khb") + count("SELECT COUNT(*) FROM jkb"));
    EXPECT_GT(count("SELECT COUNT(*) FROM jkb WHERE sl < 0"), 0) << "a return to a supplier";
    for (const QVariantList& line : rows("SELECT zjh, in_price, sl, je FROM jkb")) {
        EXPECT_EQ(dec(line[1]) * Decimal(line[2].toInt()), dec(line[3]))
            << line[0].toString().toStdString();
    }
}

TEST_P(DemoTest, DatesTimesAndNumbersHaveTheProgramsFormsIn2026) {
    const QRegularExpression date("^2026/(0[1-9]|1[0-2])/(0[1-9]|[12]\\d|3[01])$");
    const QRegularExpression lineTime("^2026/\\d\\d/\\d\\d [0-2]\\d:[0-5]\\d:[0-5]\\d \\d\\d$");
    const QRegularExpression number("^26\\d{10}$");
    for (const QVariantList& line : rows("SELECT zjh, rq, xgsj FROM khb")) {
        EXPECT_TRUE(number.match(line[0].toString()).hasMatch())
            << line[0].toString().toStdString();
        EXPECT_TRUE(date.match(line[1].toString()).hasMatch()) << line[1].toString().toStdString();
        EXPECT_TRUE(lineTime.match(line[2].toString()).hasMatch())
            << line[2].toString().toStdString();
        EXPECT_EQ(line[0].toString().left(6), line[1].toString().mid(2).remove('/'))
            << "the assembly number is the date and time of the deal";
    }
    for (const QVariantList& line : rows("SELECT rq, xgsj FROM jkb")) {
        EXPECT_TRUE(date.match(line[0].toString()).hasMatch()) << line[0].toString().toStdString();
        EXPECT_TRUE(lineTime.match(line[1].toString()).hasMatch());
    }
    for (const QVariantList& order : rows("SELECT wxh, bxsj FROM wxpgb")) {
        EXPECT_TRUE(number.match(order[0].toString()).hasMatch());
        EXPECT_TRUE(QRegularExpression("^2026/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                        .match(order[1].toString())
                        .hasMatch());
    }
}

TEST_P(DemoTest, CategoryTreeFilesEveryPart) {
    QSet<QString> ids;
    QSet<QString> partCategories;
    for (const QVariantList& node : rows("SELECT id, y_code, yp_name, bz FROM lxb")) {
        const QString id = node[0].toString();
        ids.insert(id);
        EXPECT_EQ(dec(node[1]), Decimal(qint64(id.size()))) << "level code is the code's length";
        EXPECT_EQ(node[3].toString(), id.size() == 2 ? "1" : "0") << id.toStdString();
        if (id.size() == 4) {
            partCategories.insert(node[2].toString());
        }
    }
    for (const QString& id : ids) {
        EXPECT_TRUE(id.size() == 2 || ids.contains(id.left(id.size() - 2))) << id.toStdString();
    }
    const QList<QVariantList> parts = rows("SELECT xlh, lx, gys, dj, in_price, dhj FROM pjb");
    EXPECT_GE(parts.size(), 200);
    QSet<QString> suppliers;
    for (const QVariantList& supplier : rows("SELECT gsmc FROM gys")) {
        suppliers.insert(supplier[0].toString());
    }
    for (const QVariantList& part : parts) {
        const std::string xlh = part[0].toString().toStdString();
        EXPECT_TRUE(partCategories.contains(part[1].toString())) << xlh;
        EXPECT_TRUE(suppliers.contains(part[2].toString())) << xlh;
        EXPECT_LT(dec(part[4]), dec(part[3])) << xlh << ": bought below its sale price";
        EXPECT_LE(dec(part[4]), dec(part[5])) << xlh;
        EXPECT_LE(dec(part[5]), dec(part[3])) << xlh;
    }
}

TEST_P(DemoTest, OperatorsOfEveryRightsCodeSignOnWithTheirPrintedPasswords) {
    QHash<QString, QString> stored;
    QSet<QString> rights;
    for (const QVariantList& op : rows("SELECT code, password, qx FROM gzry")) {
        stored.insert(op[0].toString(), op[1].toString());
        rights.insert(op[2].toString());
    }
    EXPECT_EQ(rights, QSet<QString>({"9", "5", "3", "2", "1"}));
    EXPECT_TRUE(platform::verifyPassword(stored["4619"], "4619"));
    for (const shopadmin::DemoOperator& op : shopadmin::DemoStaff::operators()) {
        EXPECT_TRUE(platform::verifyPassword(stored[op.code], op.password))
            << op.code.toStdString();
        EXPECT_TRUE(run_.out.contains(op.code + " / " + op.password))
            << "printed: " << op.code.toStdString();
    }
}

TEST_P(DemoTest, RepairOrdersBelongToSoldComputersAndUseThePickLists) {
    QHash<QString, QString> pickLists;
    for (const QVariantList& entry : rows("SELECT mc, cs FROM csb")) {
        pickLists.insert(entry[0].toString(), entry[1].toString());
    }
    const QList<QVariantList> orders = rows(
        "SELECT w.wxh, w.gzlx, w.wxlx, w.wxzm, w.jbz, w.jdsj, w.gmrq, "
        "(SELECT MIN(k.rq) FROM khb k WHERE k.zjh = w.zjh) FROM wxpgb w");
    ASSERT_GE(orders.size(), 5);
    int open = 0;
    for (const QVariantList& order : orders) {
        const std::string wxh = order[0].toString().toStdString();
        EXPECT_EQ(pickLists.value(order[1].toString()), "gzlx") << wxh;
        EXPECT_EQ(pickLists.value(order[2].toString()), "wxlx") << wxh;
        EXPECT_EQ(pickLists.value(order[3].toString()), "wxzm") << wxh;
        EXPECT_EQ(order[6], order[7]) << wxh << ": purchase date is the sale's date";
        EXPECT_EQ(order[4] == "1", !order[5].isNull()) << wxh << ": closed orders have a time";
        open += order[4] == "0" ? 1 : 0;
    }
    EXPECT_GT(open, 0);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT xm) FROM tjpz"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjpz t WHERE NOT EXISTS "
                    "(SELECT 1 FROM pjb p WHERE p.xlh = t.xlh)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM khb_temp"), 0)
        << "the document lists' layout stays empty";
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

// SQLite only: two runs must make the same shop.
TEST(DemoSqliteTest, MakesTheSameShopEveryTime) {
    ShopFolder first(testsupport::Engine::SQLite);
    ShopFolder second(testsupport::Engine::SQLite);
    ASSERT_EQ(first.make("demo").exitCode, 0);
    ASSERT_EQ(second.make("demo").exitCode, 0);
    auto a = first.connect();
    auto b = second.connect();
    for (const char* sql :
         {"SELECT * FROM khb ORDER BY zjh, xgsj", "SELECT * FROM pjb ORDER BY xlh",
          "SELECT * FROM wxpgb ORDER BY wxh", "SELECT * FROM jkb ORDER BY zjh, xgsj"}) {
        EXPECT_EQ(rowsOf(*a, sql), rowsOf(*b, sql)) << sql;
    }
}

}  // namespace
}  // namespace shopadmin_test
