#include <QFile>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "RepairSession.h"
#include "catalogue/uf_numtochinese.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "repair/w_new_khsj_wx.h"
#include "repair/w_new_wx_in.h"
#include "repair/w_wx_pgd.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"

namespace {

// Three assemblies of 张三 and one of 李雷, each booked as the quotation books a sale.
class RepairHub : public RepairSession {
  protected:
    void SetUp() override {
        RepairSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        bookSale(
            QStringLiteral("240305100000"), QStringLiteral("张三"), QStringLiteral("13800000000"),
            QStringLiteral("王五"), "1500.00",
            {{QStringLiteral("100001"), "1099.00", 1, QStringLiteral("2024/03/05 10:00:01 00")},
             {QStringLiteral("100002"), "399.00", 2, QStringLiteral("2024/03/05 10:00:02 00")}});
        bookSale(
            QStringLiteral("240306100000"), QStringLiteral("张三"), QStringLiteral("13800000000"),
            QStringLiteral("王五"), "399.00",
            {{QStringLiteral("100002"), "399.00", 1, QStringLiteral("2024/03/06 10:00:01 00")}});
        bookSale(
            QStringLiteral("240307100000"), QStringLiteral("张三"), QStringLiteral("13800000000"),
            QStringLiteral("王五"), "1099.00",
            {{QStringLiteral("100001"), "1099.00", 1, QStringLiteral("2024/03/07 10:00:01 00")}});
        bookSale(
            QStringLiteral("240308100000"), QStringLiteral("李雷"), QStringLiteral("13900000000"),
            QStringLiteral("王五"), "399.00",
            {{QStringLiteral("100002"), "399.00", 1, QStringLiteral("2024/03/08 10:00:01 00")}});
        hub = openWindow<w_new_khsj_wx>();
    }

    void search(const QString& value, bool byPhone = false) {
        (byPhone ? hub->rb_2 : hub->rb_1)->setChecked(true);
        hub->sle_1->selectAll();
        testsupport::typeText(hub->sle_1, value);
        QTest::keyClick(hub->sle_1, Qt::Key_Return);
    }

    void retrieve(const QString& number) {
        hub->ddlb_1->setText(number);
        hub->cb_1->click();
    }

    QStringList offered() const {
        QStringList numbers;
        for (int i = 0; i < hub->ddlb_1->count(); ++i)
            numbers.append(hub->ddlb_1->itemText(i));
        numbers.sort();
        return numbers;
    }

    QString listText(const char* object) const {
        return hub->dw_1->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
    }

    w_new_khsj_wx* hub = nullptr;
};

TEST_P(RepairHub, OpeningEmptiesTheAssemblyHandOverAndTitlesTheList) {
    Globals& g = globals();
    hub->close();
    for (QString* text : {&g.w_zjh, &g.w_xm, &g.w_dh, &g.w_pxq, &g.w_qmrq, &g.w_wxh, &g.s_pc})
        *text = QStringLiteral("旧值");
    hub = openWindow<w_new_khsj_wx>();
    for (QString* text : {&g.w_zjh, &g.w_xm, &g.w_dh, &g.w_pxq, &g.w_qmrq})
        EXPECT_EQ(*text, QStringLiteral(""));
    EXPECT_EQ(g.w_wxh, QStringLiteral("旧值"));
    EXPECT_EQ(g.s_pc, QStringLiteral("旧值"));
    EXPECT_EQ(listText("t_4"), QStringLiteral("星光电脑配件清单"));
    EXPECT_FALSE(hub->cb_2->isEnabled());
    EXPECT_FALSE(hub->cb_3->isEnabled());
}

TEST_P(RepairHub, SearchOffersEveryAssemblyOfTheCustomerAndShowsTheLastFetched) {
    struct Case {
        const char* label;
        QString value;
        bool byPhone;
        QStringList numbers;
    };
    const QStringList zhang{QStringLiteral("240305100000"), QStringLiteral("240306100000"),
                            QStringLiteral("240307100000")};
    const QList<Case> cases{
        {"name with blanks around it", QStringLiteral("  张三 "), false, zhang},
        {"telephone", QStringLiteral("13800000000"), true, zhang},
        {"other customer", QStringLiteral("李雷"), false, {QStringLiteral("240308100000")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        search(c.value, c.byPhone);
        EXPECT_EQ(offered(), c.numbers);
        EXPECT_EQ(hub->ddlb_1->text(), hub->ddlb_1->itemText(hub->ddlb_1->count() - 1));
    }
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(RepairHub, SearchWithoutMatchSaysSoAndEmptiesTheNumbers) {
    struct Case {
        const char* label;
        QString value;
        bool byPhone;
    };
    const QList<Case> cases{
        {"partial name", QStringLiteral("张"), false},
        {"name searched as telephone", QStringLiteral("张三"), true},
        {"telephone searched as name", QStringLiteral("13800000000"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        search(QStringLiteral("张三"));
        ASSERT_EQ(hub->ddlb_1->count(), 3);
        host.clearMessageBoxes();
        search(c.value, c.byPhone);
        EXPECT_EQ(hub->ddlb_1->count(), 0);
        EXPECT_EQ(hub->ddlb_1->text(), QStringLiteral(""));
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
        EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("找不到客户姓名"));
    }
}

TEST_P(RepairHub, RetrievalShowsTheLinesTheDealInCapitalsAndHandsTheAssemblyOver) {
    retrieve(QStringLiteral(" 240305100000"));
    Globals& g = globals();
    ASSERT_EQ(hub->dw_1->rowCount(), 2);
    EXPECT_EQ(g.s_pc, QStringLiteral("240305100000"));
    EXPECT_EQ(g.w_zjh, QStringLiteral("240305100000"));
    EXPECT_EQ(g.w_xm, QStringLiteral("张三"));
    EXPECT_EQ(g.w_dh, QStringLiteral("13800000000"));
    EXPECT_EQ(g.w_qmrq, QStringLiteral("2024/03/05"));
    EXPECT_TRUE(g.w_pxq == u"三年" || g.w_pxq == u"一年") << g.w_pxq.toStdString();
    EXPECT_EQ(listText("t_6"), QStringLiteral("系列号： 240305100000"));
    EXPECT_EQ(listText("t_7"), QStringLiteral("姓名：张三"));
    EXPECT_EQ(listText("t_8"), QStringLiteral("电话：13800000000"));
    EXPECT_EQ(listText("t_9"), QStringLiteral("业务员：王五"));
    // The deal amount may differ from the sum of the lines: each is shown as it is.
    EXPECT_EQ(listText("t_cj"), QStringLiteral("1500.00"));
    EXPECT_EQ(listText("t_5"), QStringLiteral("成交金额大写(￥)") + uf_numtochinese(1500.0));
    EXPECT_EQ(hub->dw_1->dataWindow().getItemDecimal(1, QStringLiteral("compute_1")).toString(),
              QStringLiteral("1897.00"));
    EXPECT_TRUE(hub->cb_2->isEnabled());
    EXPECT_TRUE(hub->cb_3->isEnabled());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(RepairHub, RetrievalOfAnEmptyBoxOrAnUnknownNumberLeavesNothingToSave) {
    retrieve(QStringLiteral("240305100000"));
    retrieve(QStringLiteral("   "));
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("注意"));
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("系列号为空，请输入客户姓名或电话后回车！"));
    EXPECT_EQ(globals().s_pc, QStringLiteral(""));
    EXPECT_EQ(globals().w_zjh, QStringLiteral("240305100000"));
    EXPECT_EQ(hub->dw_1->rowCount(), 2);
    EXPECT_TRUE(hub->cb_2->isEnabled());

    retrieve(QStringLiteral("999999999999"));
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].title, QStringLiteral("客户记录"));
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("无任何客户记录!"));
    EXPECT_EQ(hub->dw_1->rowCount(), 0);
    EXPECT_FALSE(hub->cb_2->isEnabled());
    EXPECT_FALSE(hub->cb_3->isEnabled());
    EXPECT_EQ(globals().w_zjh, QStringLiteral("999999999999"));
    EXPECT_EQ(globals().w_xm, QStringLiteral(""));
}

TEST_P(RepairHub, RepairTextWrittenThroughTheDialogReachesTheSalesLineOnSave) {
    retrieve(QStringLiteral("240305100000"));
    const QString xgsj = hub->dw_1->getItemString(2, QStringLiteral("xgsj"));
    click(hub->dw_1, 2, "pjmc");
    EXPECT_EQ(globals().w_l, 2);
    EXPECT_TRUE(hub->dw_1->dataWindow().isSelected(2));
    EXPECT_FALSE(hub->dw_1->dataWindow().isSelected(1));
    host.onModal([](QWidget* window) {
        auto* dialog = qobject_cast<w_new_wx_in*>(window);
        ASSERT_NE(dialog, nullptr);
        testsupport::typeText(dialog->mle_1, QStringLiteral("更换内存条"));
        dialog->cb_2->click();
    });
    doubleClick(hub->dw_1, 2, "pjmc");
    EXPECT_EQ(host.modalWindows(), QStringList{QStringLiteral("w_new_wx_in")});
    EXPECT_EQ(hub->dw_1->getItemString(2, QStringLiteral("xljl")), QStringLiteral("更换内存条"));
    const QString stored = QStringLiteral("SELECT xljl FROM khb WHERE zjh = ? AND xgsj = ?");
    EXPECT_TRUE(value(stored, {QStringLiteral("240305100000"), xgsj}).toString().isEmpty());

    hub->cb_2->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(value(stored, {QStringLiteral("240305100000"), xgsj}).toString(),
              QStringLiteral("更换内存条"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM khb WHERE xljl IS NOT NULL AND xljl <> ''"))
            .toLongLong(),
        1);
}

TEST_P(RepairHub, RepairTextNotSavedOrCancelledLeavesTheSalesLineAlone) {
    retrieve(QStringLiteral("240306100000"));
    host.onModal([](QWidget* window) {
        auto* dialog = qobject_cast<w_new_wx_in*>(window);
        testsupport::typeText(dialog->mle_1, QStringLiteral("取消的记录"));
        dialog->cb_1->click();
    });
    doubleClick(hub->dw_1, 1, "pjmc");
    EXPECT_EQ(hub->dw_1->modifiedCount(), 0);
    host.onModal([](QWidget* window) {
        auto* dialog = qobject_cast<w_new_wx_in*>(window);
        testsupport::typeText(dialog->mle_1, QStringLiteral("未保存的记录"));
        dialog->cb_2->click();
    });
    doubleClick(hub->dw_1, 1, "pjmc");
    EXPECT_EQ(hub->dw_1->modifiedCount(), 1);
    hub->cb_4->click();
    testsupport::deleteClosedWindows();
    EXPECT_TRUE(value(QStringLiteral("SELECT xljl FROM khb WHERE zjh = '240306100000'"))
                    .toString()
                    .isEmpty());
}

TEST_P(RepairHub, ClickBelowTheLinesClearsTheChoiceAndItsDoubleClickOpensNothing) {
    retrieve(QStringLiteral("240305100000"));
    click(hub->dw_1, 1, "pjmc");
    ASSERT_TRUE(hub->dw_1->dataWindow().isSelected(1));
    doubleClick(hub->dw_1, -1, "pjmc");
    EXPECT_EQ(globals().w_l, 0);
    EXPECT_EQ(hub->dw_1->dataWindow().getSelectedRow(0), 0);
    EXPECT_TRUE(host.modalWindows().isEmpty());
}

TEST_P(RepairHub, NewDispatchOrderCarriesTheRetrievedAssemblyAndOpensItsForm) {
    retrieve(QStringLiteral("240305100000"));
    host.setNow(QDateTime(QDate(2024, 4, 9), QTime(14, 5, 7)));
    hub->cb_5->click();
    const QString wxh = QStringLiteral("240409140507");
    EXPECT_EQ(globals().w_wxh, wxh);
    EXPECT_EQ(host.modalWindows(), QStringList{QStringLiteral("w_wx_pgd")});
    QVariantList row;
    ASSERT_EQ(
        globals().sqlca.selectInto(
            QStringLiteral("SELECT xm, dh, zjh, gmrq, fwf, pjf, dyf, jbz, wxr, jlr, bxsj FROM "
                           "wxpgb WHERE wxh = ?"),
            {wxh}, row),
        0);
    EXPECT_EQ(row[0].toString(), QStringLiteral("张三"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("13800000000"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("240305100000"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("2024/03/05"));
    for (int fee = 4; fee <= 6; ++fee)
        EXPECT_EQ(platform::Decimal::fromVariant(row[fee]).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(row[7].toString(), QStringLiteral("0"));
    for (int empty = 8; empty <= 10; ++empty)
        EXPECT_TRUE(row[empty].isNull());
    EXPECT_FALSE(globals().sqlca.inTransaction());
}

TEST_P(RepairHub, NewDispatchOrderBeforeAnyRetrievalHasEmptyCustomerFields) {
    hub->cb_5->click();
    EXPECT_EQ(host.modalWindows(), QStringList{QStringLiteral("w_wx_pgd")});
    EXPECT_EQ(orderValue(QStringLiteral("240101080000"), "zjh").toString(), QStringLiteral(""));
    EXPECT_EQ(orderValue(QStringLiteral("240101080000"), "jbz").toString(), QStringLiteral("0"));
}

TEST_P(RepairHub, NewDispatchOrderCutsALongCustomerNameToTheOrdersWidth) {
    bookSale(QStringLiteral("240309100000"), QStringLiteral("欧阳诸葛慕容司马先生"),
             QStringLiteral("1"), QStringLiteral("王五"), "399.00",
             {{QStringLiteral("100002"), "399.00", 1, QStringLiteral("2024/03/09 10:00:01 00")}});
    retrieve(QStringLiteral("240309100000"));
    hub->cb_5->click();
    EXPECT_EQ(orderValue(globals().w_wxh, "xm").toString(), QStringLiteral("欧阳诸葛慕容司马"));
}

TEST_P(RepairHub, SecondDispatchOrderWithinTheSameSecondIsRefusedWithoutAForm) {
    hub->cb_5->click();
    ASSERT_EQ(host.modalWindows().size(), 1);
    run(QStringLiteral("UPDATE wxpgb SET gzms = '第一张' WHERE wxh = '240101080000'"));
    retrieve(QStringLiteral("240305100000"));
    host.clearMessageBoxes();
    hub->cb_5->click();
    EXPECT_EQ(host.modalWindows().size(), 1);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(host.messageBoxes()[0].text.startsWith(QStringLiteral("数据保存出错!")));
    EXPECT_EQ(orderValue(QStringLiteral("240101080000"), "gzms").toString(),
              QStringLiteral("第一张"));
    EXPECT_FALSE(globals().sqlca.inTransaction());
}

TEST_P(RepairHub, OrderEditOpensOnlyForMaintainersAndAdministrators) {
    struct Case {
        QString qx;
        bool opens;
    };
    for (const Case& c : {Case{QStringLiteral("9         "), true}, Case{QStringLiteral("5"), true},
                          Case{QStringLiteral("3"), false}, Case{QStringLiteral("1  "), false}}) {
        SCOPED_TRACE(c.qx.toStdString());
        globals().g_qx = c.qx;
        host.clearMessageBoxes();
        const qsizetype before = host.modalWindows().size();
        hub->cb_8->click();
        if (c.opens) {
            EXPECT_EQ(host.modalWindows().size(), before + 1);
            EXPECT_EQ(host.modalWindows().last(), QStringLiteral("w_xg_jd"));
            EXPECT_TRUE(host.messageBoxes().isEmpty());
            continue;
        }
        EXPECT_EQ(host.modalWindows().size(), before);
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
        EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("您没有修改的权限！") + c.qx);
    }
}

TEST_P(RepairHub, ButtonsOpenTheRepairDialogs) {
    struct Case {
        platform::CommandButton* w_new_khsj_wx::*button;
        const char* window;
    };
    for (const Case& c :
         {Case{&w_new_khsj_wx::cb_6, "w_wxjd"}, Case{&w_new_khsj_wx::cb_7, "w_cha_jd"},
          Case{&w_new_khsj_wx::cb_9, "w_pgd_tj"}, Case{&w_new_khsj_wx::cb_10, "w_wxcs"}}) {
        (hub->*c.button)->click();
        EXPECT_EQ(host.modalWindows().last(), QString::fromLatin1(c.window));
    }
}

TEST_P(RepairHub, PrintingPrintsTheListWithItsCustomerAndTotals) {
    retrieve(QStringLiteral("240305100000"));
    hub->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 1);
    expectPrinted(host.prints()[0].pdfFile,
                  {QStringLiteral("星光电脑配件清单"), QStringLiteral("姓名：张三"),
                   QStringLiteral("1897.00"), QStringLiteral("1500.00"),
                   QStringLiteral("业务员：王五"), QStringLiteral("CPU英特尔")});
}

REPAIR_ENGINES(RepairHub);

}  // namespace
