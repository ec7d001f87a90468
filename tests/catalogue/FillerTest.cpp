#include <algorithm>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "catalogue/uf_get.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/DropDownListBox.h"
#include "signon/globals.h"

using platform::DropDownListBox;

namespace {

using Filler = int (*)(DropDownListBox&);

QStringList entries(const DropDownListBox& ddlb) {
    QStringList items;
    for (int i = 0; i < ddlb.count(); ++i)
        items.append(ddlb.itemText(i));
    return items;
}

QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

class Fillers : public testsupport::SessionTest {
  protected:
    void execute(const QString& sql, const QVariantList& params) {
        platform::Transaction& sqlca = globals().sqlca;
        ASSERT_EQ(sqlca.execute(sql, params), 0) << testsupport::describe(sqlca);
    }

    void commit() {
        ASSERT_EQ(globals().sqlca.commit(), 0) << testsupport::describe(globals().sqlca);
    }

    // A brand and the component kinds it makes.
    void brand(const QString& pp, const QStringList& kinds) {
        static const QStringList flags = {"cpu",   "zhu", "nei", "yp",  "xk",    "xsq",
                                          "sk",    "rq",  "gq",  "kkk", "mouse", "jx",
                                          "modem", "net", "yx",  "dyj", "qta"};
        QVariantList values{pp};
        for (const QString& flag : flags)
            values.append(kinds.contains(flag) ? "1" : "0");
        execute(QStringLiteral("INSERT INTO ppp (pp, %1) VALUES (?%2)")
                    .arg(flags.join(u','), QStringLiteral(", ?").repeated(flags.size())),
                values);
    }

    void part(const QString& xlh, const QString& pjmc, const QVariant& pp, const QString& gg,
              const QString& lx) {
        execute(QStringLiteral("INSERT INTO pjb (xlh, pjmc, pp, gg, lx) VALUES (?, ?, ?, ?, ?)"),
                {xlh, pjmc, pp, gg, lx});
    }

    void shop() {
        brand("英特尔", {"cpu", "zhu"});
        brand("AMD", {"cpu", "xk"});
        brand("华硕", {"zhu", "xk", "xsq"});
        brand("金士顿", {"nei", "yp"});
        brand("三星", {"yp", "gq", "rq", "xsq"});
        brand("罗技", {"kkk", "mouse", "yx"});
        brand("先马", {"jx"});
        brand("TP-LINK", {"net", "modem"});
        brand("漫步者", {"yx", "sk"});
        brand("惠普", {"dyj"});
        brand("杂牌", {"qta"});
        part("100001", "显卡", "华硕", "GTX 1060", "显卡");
        part("100002", "显卡", "七彩虹", "GTX 1060", "显卡");
        part("100003", "显卡", "华硕", "RTX 3060", "显卡");
        part("100004", "显卡王", "华硕", "RTX 4090", "显卡");
        part("100005", "内存", "金士顿", "8G", "内存");
        part("100006", "内存条", "金士顿", "16G", "内存");
        part("100007", "机箱", QVariant(), "标准", "机箱");
        part("100008", "机箱", "先马", "中塔", "机箱");
        part("100009", "光驱", "索尼", "DVD", "蓝'光");
        part("100010", "光驱", "先锋", "BD", "蓝'光");
        part("100011", "光驱", "先锋", "BD-R", "蓝光");
        execute(QStringLiteral("INSERT INTO tjpz (zjh, xgsj, xm) VALUES (?, ?, ?)"),
                {"240101080000", "2024/01/01 08:00:00 00", "办公型"});
        execute(QStringLiteral("INSERT INTO tjpz (zjh, xgsj, xm) VALUES (?, ?, ?)"),
                {"240101080000", "2024/01/01 08:00:01 00", "办公型"});
        execute(QStringLiteral("INSERT INTO tjpz (zjh, xgsj, xm) VALUES (?, ?, ?)"),
                {"240101090000", "2024/01/01 09:00:00 00", "游戏型"});
        for (const char* supplier : {"华强电子", "赛格'数码", "百脑汇"})
            execute(QStringLiteral("INSERT INTO gys (gsmc) VALUES (?)"), {supplier});
        execute(QStringLiteral("INSERT INTO gzry (code, name, qx) VALUES (?, ?, ?)"),
                {"001", "张三", "9"});
        execute(QStringLiteral("INSERT INTO gzry (code, name, qx) VALUES (?, ?, ?)"),
                {"002", "李四", "1"});
        execute(QStringLiteral("INSERT INTO gzry (code, name, qx) VALUES (?, ?, ?)"),
                {"003", "张三", "3"});
        commit();
    }

    // Fills a list that already holds one entry; checks what every filler promises: 1, the old
    // entry first, the text being the entry appended last (empty when none).
    QStringList fill(Filler filler) {
        DropDownListBox ddlb(QStringLiteral("ddlb_1"));
        ddlb.addItem(QStringLiteral("旧项"));
        EXPECT_EQ(filler(ddlb), 1);
        QStringList items = entries(ddlb);
        EXPECT_EQ(items.value(0), QStringLiteral("旧项"));
        items.removeFirst();
        EXPECT_EQ(ddlb.text(), items.isEmpty() ? QString() : items.last());
        return items;
    }
};

struct Member {
    const char* name;
    Filler filler;
    QStringList values;
};

TEST_P(Fillers, EveryMemberListsItsColumnAfterTheEntriesThere) {
    shop();
    globals().p_pjmc = QStringLiteral("显卡");
    globals().cs1 = QStringLiteral("显卡%");
    globals().cs2 = QStringLiteral("华硕");
    const QList<Member> members = {
        {"uf_get_cpu", uf_get_cpu, {"AMD", "英特尔"}},
        {"uf_get_zhu", uf_get_zhu, {"华硕", "英特尔"}},
        {"uf_get_nei", uf_get_nei, {"金士顿"}},
        {"uf_get_yp", uf_get_yp, {"三星", "金士顿"}},
        {"uf_get_xk", uf_get_xk, {"AMD", "华硕"}},
        {"uf_get_xsq", uf_get_xsq, {"三星", "华硕"}},
        {"uf_get_sk", uf_get_sk, {"漫步者"}},
        {"uf_get_rq", uf_get_rq, {"三星"}},
        {"uf_get_gq", uf_get_gq, {"三星"}},
        {"uf_get_key", uf_get_key, {"罗技"}},
        {"uf_get_mouse", uf_get_mouse, {"罗技"}},
        {"uf_get_jx", uf_get_jx, {"先马"}},
        {"uf_get_modem", uf_get_modem, {"TP-LINK"}},
        {"uf_get_net", uf_get_net, {"TP-LINK"}},
        {"uf_get_yx", uf_get_yx, {"漫步者", "罗技"}},
        {"uf_get_print", uf_get_print, {"惠普"}},
        {"uf_get_pp", uf_get_pp, {"七彩虹", "先锋", "先马", "华硕", "索尼", "金士顿"}},
        {"uf_get_pjmc", uf_get_pjmc, {"光驱", "内存", "内存条", "显卡", "显卡王", "机箱"}},
        {"uf_get_pp_new", uf_get_pp_new, {"七彩虹", "华硕"}},
        {"uf_get_gg", uf_get_gg, {"GTX 1060", "RTX 3060", "RTX 4090"}},
        {"uf_get_tjpz", uf_get_tjpz, {"办公型", "游戏型"}},
        {"uf_get_dw", uf_get_dw, {"华强电子", "百脑汇", "赛格'数码"}},
        {"uf_get_zjy", uf_get_zjy, {"张三", "张三", "李四"}},
    };
    for (const Member& member : members)
        EXPECT_EQ(sorted(fill(member.filler)), sorted(member.values)) << member.name;
}

TEST_P(Fillers, BrandsOfACategoryNamedWithAQuote) {
    shop();
    globals().p_pjmc = QStringLiteral("蓝'光");
    EXPECT_EQ(sorted(fill(uf_get_pp_new)), QStringList({"先锋", "索尼"}));
}

TEST_P(Fillers, ACategoryWithoutPartsEmptiesTheText) {
    shop();
    for (const QString& category : {QStringLiteral(""), QStringLiteral("无此类")}) {
        globals().p_pjmc = category;
        EXPECT_EQ(fill(uf_get_pp_new), QStringList()) << category.toStdString();
    }
}

// The count leaves the NULL brand out while the cursor returns it; it must not cost the one
// real brand its place.
TEST_P(Fillers, APartWithoutBrandDoesNotCrowdOutABrand) {
    shop();
    globals().p_pjmc = QStringLiteral("机箱");
    EXPECT_EQ(fill(uf_get_pp_new), QStringList({"先马"}));
}

TEST_P(Fillers, EmptyTableAddsNothing) {
    EXPECT_EQ(fill(uf_get_tjpz), QStringList());
    EXPECT_EQ(fill(uf_get_dw), QStringList());
}

TEST_P(Fillers, AFailedCountKeepsTheListAndEmptiesItsText) {
    shop();
    globals().sqlca.disconnect();
    DropDownListBox ddlb(QStringLiteral("ddlb_1"));
    ddlb.addItem(QStringLiteral("旧项"));
    ddlb.setText(QStringLiteral("旧项"));
    EXPECT_EQ(uf_get_pjmc(ddlb), 1);
    EXPECT_EQ(entries(ddlb), QStringList({"旧项"}));
    EXPECT_EQ(ddlb.text(), QString());
}

// More values than a 16-bit counter holds: a wrapped count would list none of them.
TEST_P(Fillers, ListsMoreThan32767Values) {
    execute(QStringLiteral("INSERT INTO pjb (xlh, pjmc) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                           "ALL SELECT i + 1 FROM n WHERE i < 33000) SELECT 'X' || CAST(i AS "
                           "VARCHAR(10)), 'P' || CAST(i AS VARCHAR(10)) FROM n"),
            {});
    commit();
    DropDownListBox ddlb(QStringLiteral("ddlb_1"));
    uf_get_pjmc(ddlb);
    EXPECT_EQ(ddlb.count(), 33000);
    EXPECT_EQ(ddlb.text(), ddlb.itemText(ddlb.count() - 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Fillers, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
