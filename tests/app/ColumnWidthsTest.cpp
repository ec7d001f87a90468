#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHash>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "DemoShopFrame.h"
#include "mainframe/w_main.h"
#include "platform/db/Cursor.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/print/ObjectStyle.h"
#include "platform/dw/print/PageSetup.h"
#include "platform/dw/view/DataWindowAccessible.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"
#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"

namespace {

using platform::DrawObject;

// Every value the demo shop holds in a column of that name, in any table.
using ShopValues = QHash<QString, QList<QVariant>>;

ShopValues shopValues(platform::Transaction& sqlca) {
    ShopValues values;
    for (const platform::TableDefinition& table : shopSchema().tables) {
        for (const platform::TableColumn& column : table.columns) {
            platform::Transaction::Cursor cursor(
                sqlca, QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(column.name, table.name));
            if (cursor.open() != 0)
                continue;
            for (QVariantList row; cursor.fetch(row) == 0;)
                if (!row.value(0).isNull())
                    values[column.name].append(row.value(0));
            cursor.close();
        }
    }
    return values;
}

// Text measured as the screen and as paper lay it out, whichever is wider.
qreal textWidth(const QFont& font, const QString& text) {
    QFont unhinted(font);
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    return std::max(QFontMetricsF(font).horizontalAdvance(text),
                    QFontMetricsF(unhinted).horizontalAdvance(text));
}

// The one-line cells of `dataWindow`'s bands that clip the widest value of the shop their column
// can show; each column is tried with every value the shop holds for it.
QStringList clippedCells(platform::DataWindow& dataWindow, const ShopValues& shop) {
    const platform::DataWindowDefinition& definition = dataWindow.definition();
    const platform::ObjectPainter painter(dataWindow);
    QStringList clipped;
    for (const DrawObject& object : definition.objects) {
        if (object.kind != DrawObject::Kind::Column || !painter.isVisible(object, 1))
            continue;
        const platform::ObjectStyle style = platform::ObjectStyle::of(definition, object);
        if (style.checkBox || style.radioButtons || style.barcode || style.rect.height() <= 0 ||
            style.rect.height() >= 30)
            continue;
        const QString column = definition.columns[style.column - 1].name;
        qreal widest = 0;
        QString widestText;
        for (const QVariant& value : shop.value(column)) {
            dataWindow.setItem(1, style.column, value);
            const QString shown = painter.displayText(object, 1);
            if (const qreal width = textWidth(style.font, shown); width > widest) {
                widest = width;
                widestText = shown;
            }
        }
        if (widest + 2 > style.rect.width())
            clipped.append(QStringLiteral("%1.%2 \"%3\" needs %4 px, has %5")
                               .arg(definition.name, column, widestText)
                               .arg(std::ceil(widest + 2))
                               .arg(style.rect.width()));
    }
    return clipped;
}

// How far right `dataWindow`'s shown objects reach.
qreal rightEdge(const platform::DataWindow& dataWindow) {
    const platform::ObjectPainter painter(dataWindow);
    qreal right = 0;
    for (const DrawObject& object : dataWindow.definition().objects)
        if (object.kind != DrawObject::Kind::Line && painter.isVisible(object, 1))
            right = std::max(right, painter.rect(object).right());
    return right;
}

class ColumnWidths : public testsupport::DemoShopFrame {
  protected:
    // The window the frame's menu item `item` opens, shown as its sheet.
    platform::Window* openItem(const QString& item) {
        for (platform::Menu* menu : windowItems())
            if (menu->objectName() == item)
                menu->action()->trigger();
        const QList<platform::Window*> open = platform::Window::openWindows();
        return open.size() > 1 ? open.last() : nullptr;
    }
};

// Each list and printout, with the widest value of the demo shop in each column: no cell cuts
// its text, and what prints fits on its page.
TEST_P(ColumnWidths, EveryCellHoldsTheWidestValueOfTheShopWithinItsPage) {
    const ShopValues shop = shopValues(globals().sqlca);
    ASSERT_FALSE(shop.value(QStringLiteral("gg")).isEmpty());
    const struct {
        const char* dataObject;
        bool printed;
    } cases[] = {
        {"dw_new_khcx_wx", true},    // the repair hub's customer record
        {"dw_new_khcx", true},       // 客户配置查询 and its printout
        {"dw_new_khcx_xg", true},    // 客户数据修改
        {"dw_rxpj_tj", true},        // 日配件销售统计报表
        {"dw_bjdj", true},           // 补交货款登记
        {"dw_new_pj_temp_1", true},  // the quotation sheet
        {"dw_new_pj_temp_1_z", true},
        {"dw_new_tjpz", true},   // 电脑配件推荐配置's lines
        {"dw_new_bjxs", false},  // the parts list of the document windows
        {"dw_new_xz", false},    // the part picker
    };
    QStringList faults;
    for (const auto& c : cases) {
        platform::DataWindow dataWindow;
        ASSERT_EQ(dataWindow.setDataObject(QString::fromLatin1(c.dataObject)), 1) << c.dataObject;
        dataWindow.insertRow(0);
        faults += clippedCells(dataWindow, shop);
        const qreal page = platform::PageSetup::of(dataWindow).printable().width();
        if (c.printed && rightEdge(dataWindow) > page)
            faults.append(QStringLiteral("%1 reaches %2 px, its page %3")
                              .arg(QString::fromLatin1(c.dataObject))
                              .arg(rightEdge(dataWindow))
                              .arg(page));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// On screen: the quotation sheet is not under its scroll bar, the parts lists show only their
// six columns, and a supplier list opens wide enough for the longest supplier.
TEST_P(ColumnWidths, ListsShowWhatTheyHoldWithinTheirWindows) {
    const struct {
        const char* item;
        const char* sheet;
        const char* parts;
        const char* suppliers;
    } cases[] = {
        {"m_1_1", "dw_2", "dw_1", nullptr},     // 电脑配件报价
        {"m_3_1", nullptr, "dw_1", nullptr},    // 电脑配件推荐配置
        {"m_6_1", nullptr, "dw_1", "ddlb_1"},   // 商品入库
        {"m_6_10", nullptr, "dw_1", "ddlb_1"},  // 商品退货
    };
    const QStringList six = {"配件名称", "品牌", "规格", "单价", "数量", "保修期"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        platform::Window* window = openItem(QString::fromLatin1(c.item));
        ASSERT_NE(window, nullptr);
        if (c.sheet) {
            auto* sheet = window->findChild<platform::DataWindowControl*>(c.sheet);
            ASSERT_NE(sheet, nullptr);
            EXPECT_LE(rightEdge(sheet->dataWindow()), sheet->viewport()->width())
                << window->windowTitle().toStdString();
        }
        if (c.parts) {
            auto* parts = window->findChild<platform::DataWindowControl*>(c.parts);
            ASSERT_NE(parts, nullptr);
            auto* table = static_cast<platform::DataWindowAccessible*>(
                QAccessible::queryAccessibleInterface(parts));
            QStringList headings;
            for (int column : table->shownColumns())
                headings.append(table->heading(column));
            EXPECT_EQ(headings, six) << window->windowTitle().toStdString();
        }
        if (c.suppliers) {
            auto* list = window->findChild<QComboBox*>(c.suppliers);
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), 0);
            qreal widest = 0;
            for (int i = 0; i < list->count(); ++i)
                widest = std::max(widest, textWidth(list->font(), list->itemText(i)));
            list->showPopup();
            EXPECT_GE(list->view()->viewport()->width(), widest)
                << window->windowTitle().toStdString();
            list->hidePopup();
        }
        closeWindows();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ColumnWidths, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
