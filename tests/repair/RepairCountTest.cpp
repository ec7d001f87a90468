#include <gtest/gtest.h>

#include "RepairSession.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "repair/w_c_wxd.h"
#include "repair/w_wxcs.h"
#include "signon/globals.h"

using namespace Qt::StringLiterals;

namespace {

// Three orders of the assembly 240305100000, one closed, and one of another assembly.
class RepairCount : public RepairSession {
  protected:
    void SetUp() override {
        RepairSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOrder(QStringLiteral("240401090000"), assembly,
                 {{QStringLiteral("jbz"), QStringLiteral("1")},
                  {QStringLiteral("yhpj"), QStringLiteral("3")},
                  {QStringLiteral("jdsj"), QStringLiteral("2024/04/01 18:00:00")},
                  {QStringLiteral("pjf"), QStringLiteral("1234.5")}});
        addOrder(QStringLiteral("240402090000"), assembly);
        addOrder(QStringLiteral("240403090000"), assembly);
        addOrder(QStringLiteral("240404090000"), QStringLiteral("240306100000"));
        globals().s_pc = assembly;
    }

    QString row(int line, const char* column) const {
        return window->dw_1->getItemString(line, QString::fromLatin1(column));
    }

    const QString assembly = QStringLiteral("240305100000");
    w_wxcs* window = nullptr;
};

TEST_P(RepairCount, ListsTheOrdersOfTheAssemblyAndCountsThem) {
    window = openWindow<w_wxcs>();
    ASSERT_EQ(window->dw_1->rowCount(), 3);
    EXPECT_EQ(window->st_1->text(), QStringLiteral("共3条维修记录."));
    const auto stripe = [&](int line) {
        return window->dw_1->dataWindow().propertyValue(QStringLiteral("DataWindow.detail.color"),
                                                        line);
    };
    EXPECT_EQ(stripe(1), stripe(3));
    EXPECT_NE(stripe(1), stripe(2));
    const int closed =
        window->dw_1->dataWindow().find(QStringLiteral("wxh = '240401090000'"), 1, 3);
    ASSERT_GE(closed, 1);
    const platform::DataWindow& list = window->dw_1->dataWindow();
    const platform::EditStyle& state =
        list.definition().columns[list.columnIndex(u"jbz"_qs) - 1].edit;
    EXPECT_EQ(state.displayOf(list.getItem(closed, u"jbz"_qs)).value_or(QString()),
              QStringLiteral("已结"));
    EXPECT_EQ(state.displayOf(list.getItem(closed == 1 ? 2 : 1, u"jbz"_qs)).value_or(QString()),
              QStringLiteral("未结"));
    EXPECT_EQ(row(closed, "yhpj"), QStringLiteral("3"));
}

TEST_P(RepairCount, EmptyAssemblyGivesAnEmptyListAndACountOfNothing) {
    globals().s_pc = QStringLiteral("");
    window = openWindow<w_wxcs>();
    EXPECT_EQ(window->dw_1->rowCount(), 0);
    EXPECT_EQ(window->st_1->text(), QStringLiteral("共0条维修记录."));
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(RepairCount, ClickHighlightsOneLineAndHandsItsNumberOver) {
    window = openWindow<w_wxcs>();
    click(window->dw_1, 2, "wxh");
    EXPECT_EQ(globals().s_wx, row(2, "wxh"));
    click(window->dw_1, 3, "wxh");
    EXPECT_EQ(globals().s_wx, row(3, "wxh"));
    EXPECT_FALSE(window->dw_1->dataWindow().isSelected(2));
    EXPECT_TRUE(window->dw_1->dataWindow().isSelected(3));
    click(window->dw_1, 0, "wxh");
    EXPECT_EQ(window->dw_1->dataWindow().getSelectedRow(0), 0);
    EXPECT_EQ(globals().s_wx, row(3, "wxh"));
}

TEST_P(RepairCount, DoubleClickShowsTheOrderInTheView) {
    window = openWindow<w_wxcs>();
    const int closed =
        window->dw_1->dataWindow().find(QStringLiteral("wxh = '240401090000'"), 1, 3);
    QString shownOrder;
    QString title;
    host.onModal([&](QWidget* opened) {
        auto* view = qobject_cast<w_c_wxd*>(opened);
        ASSERT_NE(view, nullptr);
        shownOrder = view->dw_1->getItemString(1, QStringLiteral("wxh"));
        title = view->dw_1->describe(QStringLiteral("t_1.Text"));
        view->cb_2->click();
        view->cb_1->click();
    });
    doubleClick(window->dw_1, closed, "wxh");
    EXPECT_EQ(shownOrder, QStringLiteral("240401090000"));
    EXPECT_EQ(title, QStringLiteral("星光电脑维修派工单"));
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].documentName, QStringLiteral("维修派工单 240401090000"));
    expectPrinted(host.prints()[0].pdfFile,
                  {QStringLiteral("已完成"), QStringLiteral("配件费：1,234.50"),
                   QStringLiteral("服务费：.00"), QStringLiteral("满意")});
    EXPECT_TRUE(window->dw_1->dataWindow().isSelected(closed));
    EXPECT_EQ(window->dw_1->rowCount(), 3);
}

TEST_P(RepairCount, DoubleClickOnTheHeadingShowsTheOrderClickedLast) {
    globals().s_wx = QStringLiteral("240404090000");
    window = openWindow<w_wxcs>();
    QString shownOrder = QStringLiteral("未打开");
    host.onModal([&](QWidget* opened) {
        shownOrder = qobject_cast<w_c_wxd*>(opened)->dw_1->getItemString(1, QStringLiteral("wxh"));
    });
    doubleClick(window->dw_1, 0, "wxh");
    EXPECT_EQ(shownOrder, QStringLiteral("240404090000"));
}

TEST_P(RepairCount, ViewOfNoOrderShowsNothingAndChangesNothing) {
    globals().s_wx = QStringLiteral("");
    auto* view = openWindow<w_c_wxd>();
    EXPECT_EQ(view->dw_1->rowCount(), 0);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    globals().s_wx = QStringLiteral("240402090000");
    view = openWindow<w_c_wxd>();
    ASSERT_EQ(view->dw_1->rowCount(), 1);
    EXPECT_EQ(view->dw_1->setTabOrder(QStringLiteral("yhpj"), 0), 0);
    EXPECT_EQ(view->dw_1->setTabOrder(QStringLiteral("xm"), 0), 0);
}

REPAIR_ENGINES(RepairCount);

}  // namespace
