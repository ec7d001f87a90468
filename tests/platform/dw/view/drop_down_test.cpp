#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include "ControlFixture.h"
#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"
#include "support/host/UserInput.h"

namespace {

// The parts grid over a database with three parts and the category names its drop-down lists.
class DropDowns : public DatabaseControlFixture {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execute(
            "CREATE TABLE parts (xlh VARCHAR(12) NOT NULL PRIMARY KEY, pjmc VARCHAR(16), "
            "lx VARCHAR(16), pp VARCHAR(16), dj NUMERIC(15,2), sl INTEGER, rq VARCHAR(10), "
            "bz VARCHAR(1), qx VARCHAR(1), password VARCHAR(10), cs2 VARCHAR(40))");
        execute("CREATE TABLE lxb (yp_name VARCHAR(40))");
        const QList<QVariantList> parts = {
            {"A1", "显卡", "显示卡"}, {"A2", "内存", "内存条"}, {"A3", "显卡", "显示卡"}};
        for (const QVariantList& part : parts)
            execute("INSERT INTO parts (xlh, pjmc, lx) VALUES (?, ?, ?)", part);
        addCategory("显示卡");
        addCategory("内存条");
        addCategory("硬盘");
        open(QStringLiteral("dw_view_parts"));
        dw_1->setTransObject(sqlca());
        dw_1->retrieveEnd = [this](int rows) { retrieved.append(rows); };
        ASSERT_EQ(dw_1->retrieve(), 3) << testsupport::describe(sqlca());
        dw_1->setSort("xlh A");
        dw_1->sort();
    }

    void addCategory(const QString& name) {
        ASSERT_EQ(sqlca().execute("INSERT INTO lxb (yp_name) VALUES (?)", {name}), 0)
            << testsupport::describe(sqlca());
        ASSERT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());
    }

    QComboBox* listOf(int row, const QString& column) {
        click(itemPoint(row, column));
        return qobject_cast<QComboBox*>(dw_1->editor());
    }

    static QStringList entries(QComboBox* list) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i));
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    QList<int> retrieved;
};

TEST_P(DropDowns, ListsAreRetrievedWithTheHostAndKeepTheirRows) {
    EXPECT_EQ(retrieved, QList<int>({3}));
    QComboBox* categories = listOf(1, "lx");
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(entries(categories), QStringList({"内存条", "显示卡", "硬盘"}));
    QComboBox* names = listOf(1, "pjmc");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(entries(names), QStringList({"内存", "显卡"}));

    addCategory("机箱");
    ASSERT_EQ(dw_1->retrieve(), 3);
    EXPECT_EQ(entries(listOf(2, "lx")), QStringList({"内存条", "显示卡", "硬盘"}));
    EXPECT_EQ(retrieved, QList<int>({3, 3}));
}

// The first retrieve makes row 1 current, and with it the editor of its item: that editor
// offers the lists' rows and shows the item's value as one of them.
TEST_P(DropDowns, CurrentItemShowsItsEntryRightAfterTheFirstRetrieve) {
    for (const QString& column : {QStringLiteral("lx"), QStringLiteral("pjmc")}) {
        SCOPED_TRACE(column.toStdString());
        delete dw_1;
        open(QStringLiteral("dw_view_parts"));
        dw_1->setTransObject(sqlca());
        ASSERT_EQ(dw_1->setColumn(column), 1);
        ASSERT_EQ(dw_1->retrieve(), 3) << testsupport::describe(sqlca());
        ASSERT_EQ(dw_1->getRow(), 1);
        auto* list = qobject_cast<QComboBox*>(dw_1->editor());
        ASSERT_NE(list, nullptr);
        const QString value = dw_1->getItemString(1, column);
        ASSERT_FALSE(value.isEmpty());
        EXPECT_EQ(list->currentText(), value);
        EXPECT_GE(list->currentIndex(), 0);
        EXPECT_EQ(list->itemText(list->currentIndex()), value);
    }
}

TEST_P(DropDowns, ChosenEntryIsStoredAndTypingFollowsTheColumn) {
    QComboBox* categories = listOf(2, "lx");
    ASSERT_NE(categories, nullptr);
    EXPECT_FALSE(categories->isEditable());
    EXPECT_EQ(categories->currentText(), "内存条");
    const int disk = categories->findText("硬盘");
    categories->setCurrentIndex(disk);
    emit categories->activated(disk);
    EXPECT_EQ(dw_1->getItemString(2, "lx"), "硬盘");

    QComboBox* names = listOf(2, "pjmc");
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(names->isEditable());
    names->lineEdit()->clear();
    testsupport::typeText(names, QStringLiteral("机箱"));
    click(itemPoint(3, "pjmc"));
    EXPECT_EQ(dw_1->getItemString(2, "pjmc"), "机箱");
    EXPECT_EQ(dw_1->update(), 1) << testsupport::describe(sqlca());
}

// An input method composes into the item it was last told has the focus: after a list has been
// opened and closed, that is the next item's editor, which takes the composed text.
TEST_P(DropDowns, InputMethodFollowsTheFocusPastAClosedList) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QComboBox* categories = listOf(1, "lx");
    ASSERT_NE(categories, nullptr);
    // What the input method is told has the focus, also by the list's own window: a window
    // system may deliver the list window's focus changes after the list has closed.
    QPointer<QObject> announced;
    const QObject listening;
    const auto announce = [&announced](QObject* object) { announced = object; };
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, &listening, announce);
    QTest::keyClick(categories, Qt::Key_F4);
    QTRY_VERIFY_WITH_TIMEOUT(categories->view()->isVisible(), 2000);
    QObject::connect(categories->view()->window()->windowHandle(), &QWindow::focusObjectChanged,
                     &listening, announce);
    QTest::keyClick(categories->view(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!categories->view()->isVisible(), 2000);
    // The windowing system gives the window back its focus once the list has gone.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* brand = qobject_cast<QLineEdit*>(dw_1->editor());
    ASSERT_NE(brand, nullptr);
    ASSERT_EQ(brand->objectName(), "pp");
    EXPECT_EQ(QGuiApplication::focusObject(), brand);
    ASSERT_EQ(announced, brand);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(announced, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("更换"));
    QCoreApplication::sendEvent(announced, &composed);
    QTest::keyClick(brand, Qt::Key_Return);
    EXPECT_EQ(dw_1->getItemString(1, "pp"), "更换");
}

INSTANTIATE_TEST_SUITE_P(Engines, DropDowns, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
