#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "support/window/CategoryTree.h"
#include "support/window/Controls.h"
#include "support/window/ShopSession.h"

namespace testsupport {

// The session for a window of class W that lists the parts of the category chosen in its tree
// tv_1 in dw_1 and the lines of its sheet in dw_2, as the quotation and the windows made after
// it do.
template <typename W>
class PartsWindowSession : public ShopSession {
  protected:
    // A new window, opened and shown.
    W* openWindow() {
        w = ShopSession::openWindow<W>();
        return w;
    }
    void chooseCategory(const QString& label) { testsupport::chooseCategory(*w->tv_1, label); }
    // Adds the part of parts-list row `row` as a line: click, then double-click; the clock then
    // moves on a second, as an operator's clicks lie apart.
    void addPart(int row) {
        doubleClick(w->dw_1, row);
        host.advanceClock(1000);
    }
    // The text of the object `object` of the sheet.
    QString sheetText(const char* object) const {
        return w->dw_2->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
    }

    // cb_6 shows the sheet's preview under the caption "关闭" and hides it under "预览"; cb_3
    // then prints the sheet.
    void expectPreviewTogglesAndPrintPrints() {
        const QString preview = QStringLiteral("DataWindow.Print.Preview");
        w->cb_6->click();
        EXPECT_EQ(w->cb_6->text(), QStringLiteral("关闭"));
        EXPECT_EQ(w->dw_2->describe(preview), QStringLiteral("yes"));
        w->cb_6->click();
        EXPECT_EQ(w->cb_6->text(), QStringLiteral("预览"));
        EXPECT_EQ(w->dw_2->describe(preview), QStringLiteral("no"));
        w->cb_3->click();
        EXPECT_EQ(host.prints().size(), 1);
    }
    // With a line on the sheet, cb_5 closes the window and asks nothing.
    void expectExitClosesWithoutAsking() {
        chooseCategory(QStringLiteral("CPU"));
        addPart(2);
        host.clearMessageBoxes();
        w->cb_5->click();
        EXPECT_TRUE(w->isClosed());
        EXPECT_TRUE(host.messageBoxes().isEmpty());
    }
    // A sale window's phone sle_3 one character longer than its column is warned about when
    // left, and reaches the sheet as typed.
    void expectTooLongPhoneWarned() {
        host.clearMessageBoxes();
        w->sle_3->setText(QStringLiteral("1").repeated(41));
        leave(w->sle_3);
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("电话号码不能超过40个字符！41"));
        EXPECT_EQ(sheetText("t_8"), QStringLiteral("电话：") + QStringLiteral("1").repeated(41));
    }

    // Types `text` into a cell of the sheet and moves on, so that the list accepts it.
    void typeIntoLine(int row, const char* column, const QString& text) {
        w->dw_2->setRow(row);
        w->dw_2->setColumn(QString::fromLatin1(column));
        w->dw_2->setText(text);
        ASSERT_EQ(w->dw_2->acceptText(), 1);
    }
    // A line priced 9999999999999.99 in `priceColumn` fits an amount column, three of it do
    // not: the edit of the quantity is refused with a message, and the booking button cb_1
    // then refuses the line with the same message, adding nothing to `tables` nor the stock.
    void expectRefusedAmountNotBooked(const char* priceColumn, const QStringList& tables) {
        chooseCategory(QStringLiteral("CPU"));
        addPart(2);
        const QString stockOfPart = QStringLiteral("SELECT sl FROM pjb WHERE xlh = ?");
        const QVariantList part{w->dw_2->getItemString(1, QStringLiteral("xlh"))};
        const QVariant stock = value(stockOfPart, part);
        const auto rowsOf = [this](const QString& table) {
            return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
        };
        QList<int> rowsBefore;
        for (const QString& table : tables)
            rowsBefore.append(rowsOf(table));
        typeIntoLine(1, priceColumn, QStringLiteral("9999999999999.99"));
        host.clearMessageBoxes();
        typeIntoLine(1, "sl", QStringLiteral("3"));
        ASSERT_EQ(host.messageBoxes().size(), 1);
        const QString refusal = host.messageBoxes()[0].text;
        EXPECT_TRUE(refusal.contains(QStringLiteral("9999999999999.99 × 3")))
            << refusal.toStdString();

        host.clearMessageBoxes();
        w->cb_1->click();
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes()[0].text, refusal);
        EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Exclamation);
        EXPECT_TRUE(w->cb_1->isEnabled());
        for (qsizetype i = 0; i < tables.size(); ++i)
            EXPECT_EQ(rowsOf(tables[i]), rowsBefore[i]) << tables[i].toStdString();
        EXPECT_EQ(value(stockOfPart, part), stock);
    }

    W* w = nullptr;
};

}  // namespace testsupport
