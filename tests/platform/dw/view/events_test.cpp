#include <QApplication>
#include <QLineEdit>
#include <QStringList>

#include "ControlFixture.h"
#include "support/host/UserInput.h"

namespace {

// Records the control's events as text, in the order they are raised.
class Events : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_parts"));
        addParts();
        dw_1->clicked = [this](int, int, int row, const QString& dwo) {
            log << QStringLiteral("clicked %1 %2").arg(row).arg(dwo);
            return clickAnswer;
        };
        dw_1->doubleClicked = [this](int, int, int row, const QString& dwo) {
            log << QStringLiteral("doubleclicked %1 %2").arg(row).arg(dwo);
        };
        dw_1->rButtonDown = [this](int, int, int row, const QString& dwo) {
            log << QStringLiteral("rbuttondown %1 %2").arg(row).arg(dwo);
        };
        dw_1->rowFocusChanging = [this](int current, int next) {
            log << QStringLiteral("rowfocuschanging %1 %2").arg(current).arg(next);
            return changingAnswer;
        };
        dw_1->rowFocusChanged = [this](int row) {
            log << QStringLiteral("rowfocuschanged %1").arg(row);
        };
        dw_1->itemFocusChanged = [this](int row, int column) {
            log << QStringLiteral("itemfocuschanged %1 %2").arg(row).arg(column);
        };
        dw_1->itemChanged = [this](int row, int column, const QString& data) {
            log << QStringLiteral("itemchanged %1 %2 %3").arg(row).arg(column).arg(data);
            return 0;
        };
        log.clear();
    }

    QStringList log;
    int clickAnswer = 0;
    int changingAnswer = 0;
};

TEST_F(Events, ClickOnARowComesFirstThenTheFocusMovesThenTheDoubleClick) {
    doubleClick(itemPoint(2, "pp"));

    EXPECT_EQ(log, QStringList({"clicked 2 pp", "rowfocuschanging 1 2", "rowfocuschanged 2",
                                "itemfocuschanged 2 4", "doubleclicked 2 pp"}));
    EXPECT_EQ(dw_1->getRow(), 2);
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "pp");
    EXPECT_EQ(dw_1->getClickedRow(), 2);
}

TEST_F(Events, HeadingAndEmptySpaceAreRowZeroAndMoveNothing) {
    doubleClick(headingPoint("pp_t"));
    click(QPoint(500, 250));

    EXPECT_EQ(log, QStringList({"clicked 0 pp_t", "doubleclicked 0 pp_t", "clicked 0 datawindow"}));
    EXPECT_EQ(dw_1->getRow(), 1);
    EXPECT_EQ(dw_1->getClickedRow(), 0);
}

TEST_F(Events, ClickedAnsweringOneKeepsTheCurrentRow) {
    clickAnswer = 1;
    click(itemPoint(3, "pjmc"));

    EXPECT_EQ(log, QStringList({"clicked 3 pjmc"}));
    EXPECT_EQ(dw_1->getRow(), 1);
}

TEST_F(Events, RowFocusChangingCanRefuseTheMove) {
    changingAnswer = 1;
    click(itemPoint(3, "pjmc"));
    EXPECT_EQ(dw_1->setRow(2), -1);

    EXPECT_EQ(log, QStringList({"clicked 3 pjmc", "rowfocuschanging 1 3", "rowfocuschanging 1 2"}));
    EXPECT_EQ(dw_1->getRow(), 1);
}

TEST_F(Events, RightButtonReportsTheRowUnderThePointerButKeepsTheCurrentRow) {
    press(itemPoint(3, "pp"), Qt::RightButton);

    EXPECT_EQ(log, QStringList({"rbuttondown 3 pp"}));
    EXPECT_EQ(dw_1->getRow(), 1);
}

TEST_F(Events, ClickOnAColumnWithoutTabOrderMovesTheRowButNotTheColumn) {
    click(itemPoint(1, "pp"));
    log.clear();
    click(itemPoint(2, "xlh"));

    EXPECT_EQ(log, QStringList({"clicked 2 xlh", "rowfocuschanging 1 2", "rowfocuschanged 2",
                                "itemfocuschanged 2 4"}));
    EXPECT_EQ(dw_1->dataWindow().getColumnName(), "pp");
}

TEST_F(Events, TypedTextIsAcceptedBeforeTheRowChanges) {
    click(itemPoint(1, "pp"));
    testsupport::typeText(dw_1->editor(), QStringLiteral("华硕"));
    log.clear();
    click(itemPoint(2, "pp"));

    EXPECT_EQ(log,
              QStringList({"clicked 2 pp", "itemchanged 1 4 七彩虹华硕", "rowfocuschanging 1 2",
                           "rowfocuschanged 2", "itemfocuschanged 2 4"}));
    EXPECT_EQ(dw_1->getItemString(1, "pp"), "七彩虹华硕");
}

TEST_F(Events, LeavingTheControlTakesTheTypedText) {
    auto* other = new QLineEdit(&window);
    other->show();
    click(itemPoint(1, "pp"));
    testsupport::typeText(dw_1->editor(), QStringLiteral("华硕"));
    log.clear();
    other->setFocus();

    EXPECT_EQ(log, QStringList({"itemchanged 1 4 七彩虹华硕"}));
    EXPECT_EQ(dw_1->getItemString(1, "pp"), "七彩虹华硕");
}

// The lines list recomputes every amount inside itemchanged: it takes the edit in first, so the
// amount already counts the new value, and taking it in does not raise itemchanged again.
TEST_F(Events, AcceptTextInsideItemChangedTakesTheValueWithoutRaisingItAgain) {
    int raised = 0;
    QString seen;
    dw_1->itemChanged = [&](int row, int, const QString&) {
        ++raised;
        EXPECT_EQ(dw_1->acceptText(), 1);
        seen = dw_1->getItemString(row, "sl");
        return 0;
    };
    QLineEdit* edit = typeOver(1, "sl", QStringLiteral("7"));
    ASSERT_NE(edit, nullptr);
    key(edit, Qt::Key_Down);

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, "7");
    EXPECT_EQ(dw_1->getRow(), 2);
    EXPECT_EQ(dw_1->getItemNumber(1, "sl"), 7);
}

// From the edit of a row, Ctrl+End and Ctrl+Home take the typed text and go to the last and the
// first row, while End alone stays in the edit.
TEST_F(Events, CtrlEndAndCtrlHomeGoToTheLastAndTheFirstRow) {
    QLineEdit* edit = typeOver(1, "sl", QStringLiteral("7"));
    ASSERT_NE(edit, nullptr);
    key(edit, Qt::Key_End);
    EXPECT_EQ(dw_1->getRow(), 1);

    key(edit, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(dw_1->getItemNumber(1, "sl"), 7);
    EXPECT_EQ(dw_1->getRow(), dw_1->rowCount());
    ASSERT_GT(dw_1->rowCount(), 1);

    key(dw_1->editor(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(dw_1->getRow(), 1);
}

// Escape drops what is being typed: the item and its edit show the value it had, nothing is
// raised, and moving on changes nothing. Without a pending edit the key goes on to the window.
TEST_F(Events, EscapeDropsTheTypedTextAndKeepsTheItemsValue) {
    const QString before = dw_1->getItemString(1, "sl");
    QLineEdit* edit = typeOver(1, "sl", QStringLiteral("abc"));
    ASSERT_NE(edit, nullptr);
    log.clear();

    key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), before);
    EXPECT_EQ(dw_1->dataWindow().getText(), QString());
    key(edit, Qt::Key_Down);

    EXPECT_EQ(dw_1->getRow(), 2);
    EXPECT_EQ(dw_1->getItemString(1, "sl"), before);
    EXPECT_EQ(dw_1->modifiedCount(), 0);
    EXPECT_TRUE(log.filter(QStringLiteral("itemchanged")).isEmpty())
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_F(Events, FailedUpdateWithoutDbErrorHandlerShowsTheMessage) {
    dw_1->setDataObject(QStringLiteral("dw_view_parts"));
    dw_1->insertRow(0);
    dw_1->setItem(1, "xlh", "A9");
    EXPECT_EQ(dw_1->update(), -1);

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, "数据库错误");
}

TEST_F(Events, DbErrorHandlerAnsweringOneShowsNothing) {
    QList<platform::DbErrorEvent> errors;
    dw_1->dbError = [&](const platform::DbErrorEvent& event) {
        errors.append(event);
        return 1;
    };
    dw_1->setItem(1, "pp", "华硕");
    EXPECT_EQ(dw_1->update(), -1);

    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

}  // namespace
