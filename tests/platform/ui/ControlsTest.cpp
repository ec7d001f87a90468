#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/display/Fonts.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlName.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using namespace platform;

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text which) {
    return QAccessible::queryAccessibleInterface(widget)->text(which);
}

// Lays `controls` out in `window`, one under the other, and shows it as the active window, so
// that the focus and the keys reach them as on screen.
void showActive(QWidget& window, std::initializer_list<QWidget*> controls) {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* control : controls)
        layout->addWidget(control);
    window.show();
    QApplication::setActiveWindow(&window);
}

}  // namespace

// A window as a sighted user reads it: labels beside and above its fields, radio buttons that
// choose what a field holds, a button a field goes with, a group box around a field, and a
// button that shows only a picture.
TEST(ControlNames, FieldsAreSaidByWhatStandsBesideThemAndDescribedByName) {
    QWidget window;
    const auto place = [](QWidget* control, QRect at) {
        control->setGeometry(at);
        return control;
    };
    place(new StaticText(QStringLiteral("st_1"), QStringLiteral("供货单位："), &window),
          {10, 10, 60, 16});
    auto* supplier =
        place(new DropDownListBox(QStringLiteral("ddlb_1"), &window), {72, 6, 120, 23});
    place(new StaticText(QStringLiteral("st_2"), QStringLiteral("配件规格"), &window),
          {210, 10, 80, 16});
    auto* spec = place(new SingleLineEdit(QStringLiteral("sle_1"), &window), {210, 30, 120, 23});
    place(new RadioButton(QStringLiteral("rb_1"), QStringLiteral("客户姓名"), &window),
          {10, 70, 80, 20});
    place(new RadioButton(QStringLiteral("rb_2"), QStringLiteral("客户电话"), &window),
          {92, 70, 80, 20});
    auto* search = place(new SingleLineEdit(QStringLiteral("sle_2"), &window), {176, 68, 120, 23});
    auto* amount = place(new EditMask(QStringLiteral("em_1"), QStringLiteral("######.00"), &window),
                         {10, 110, 96, 24});
    place(new CommandButton(QStringLiteral("cb_1"), QStringLiteral("修改成交金额"), &window),
          {110, 110, 112, 24});
    place(new GroupBox(QStringLiteral("gb_1"), QStringLiteral("页脚设置"), &window),
          {300, 100, 200, 60});
    auto* footer = place(new SingleLineEdit(QStringLiteral("sle_3"), &window), {310, 120, 180, 23});
    auto* speak =
        place(new CommandButton(QStringLiteral("pb_1"), QString(), &window), {10, 150, 24, 23});
    static_cast<CommandButton*>(speak)->setToolTip(QStringLiteral("朗读大写金额"));
    nameFieldsByLabels(&window);

    const std::vector<std::pair<QWidget*, QString>> cases = {
        {spec, QStringLiteral("配件规格")},
        {search, QStringLiteral("客户姓名/客户电话")},
        {amount, QStringLiteral("修改成交金额")},
        {footer, QStringLiteral("页脚设置")},
        {speak, QStringLiteral("朗读大写金额")}};
    for (const auto& [control, name] : cases) {
        EXPECT_EQ(accessibleText(control, QAccessible::Name), name)
            << control->objectName().toStdString();
        EXPECT_EQ(accessibleText(control, QAccessible::Description), control->objectName());
    }
    // A drop-down list is said by its text, and by the label the bus names as its label.
    const auto labels =
        QAccessible::queryAccessibleInterface(supplier)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("供货单位："));
    EXPECT_EQ(supplier->accessibleName(), QStringLiteral("供货单位"));
}

TEST(ControlNames, LabelledControlsKeepTheirTextAndDescribeThemselvesByName) {
    CommandButton button(QStringLiteral("cb_1"), QStringLiteral("确定"));
    StaticText label(QStringLiteral("st_1"), QStringLiteral("请输入工号"));
    CheckBox box(QStringLiteral("cbx_1"), QStringLiteral("含税"));
    const std::vector<std::pair<QWidget*, QString>> cases = {{&button, QStringLiteral("确定")},
                                                             {&label, QStringLiteral("请输入工号")},
                                                             {&box, QStringLiteral("含税")}};
    for (const auto& [control, text] : cases) {
        EXPECT_EQ(accessibleText(control, QAccessible::Name), text)
            << control->objectName().toStdString();
        EXPECT_EQ(accessibleText(control, QAccessible::Description), control->objectName());
    }
}

TEST(CommandButton, TriggerRunsTheClickedHandlersEvenWhenDisabled) {
    CommandButton button(QStringLiteral("cb_1"), QStringLiteral("确定"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.setEnabled(false);
    button.triggerClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.autoDefault());
    EXPECT_FALSE(button.isDefault());
}

struct ButtonKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
};

void PrintTo(const ButtonKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandButtonKey : public ::testing::TestWithParam<ButtonKeyCase> {};

// The key goes to the focused button of an active window, as the operator presses it.
TEST_P(CommandButtonKey, PressesTheFocusedButtonOnce) {
    QWidget window;
    auto* button = new CommandButton(QStringLiteral("cb_1"), QStringLiteral("确定"));
    showActive(window, {button});
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    QTest::keyClick(button, GetParam().key, GetParam().modifiers);

    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandButtonKey,
    ::testing::Values(ButtonKeyCase{"return", Qt::Key_Return, Qt::NoModifier, 1},
                      ButtonKeyCase{"keypad_enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                      ButtonKeyCase{"space", Qt::Key_Space, Qt::NoModifier, 1},
                      ButtonKeyCase{"ctrl_return", Qt::Key_Return, Qt::ControlModifier, 0},
                      ButtonKeyCase{"letter", Qt::Key_A, Qt::NoModifier, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A button its own press disables or hides does not hand the focus on to the next button, which
// the operator never chose and the next Enter would press (a save after a delete, say), also
// when it goes while a message box is up and its window gets the focus back afterwards.
TEST(CommandButton, GoneFromUseItKeepsTheNextButtonFromTheFocus) {
    const auto whileABoxIsUp = [](QWidget* window, const std::function<void()>& takeAway) {
        QWidget box;
        box.show();
        QApplication::setActiveWindow(&box);
        takeAway();
        box.hide();
        QApplication::setActiveWindow(window);
    };
    struct Way {
        const char* name;
        bool boxUp;
        std::function<void(CommandButton*)> takeAway;
    };
    const Way ways[] = {
        {"disabled", false, [](CommandButton* b) { b->setEnabled(false); }},
        {"hidden", false, [](CommandButton* b) { b->hide(); }},
        {"disabled under a message box", true, [](CommandButton* b) { b->setEnabled(false); }},
        {"hidden under a message box", true, [](CommandButton* b) { b->hide(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QWidget window;
        auto* remove = new CommandButton(QStringLiteral("cb_5"), QStringLiteral("删除"));
        auto* save = new CommandButton(QStringLiteral("cb_2"), QStringLiteral("保存"));
        showActive(window, {remove, save});
        int saves = 0;
        QObject::connect(remove, &QPushButton::clicked, [&, remove] {
            if (way.boxUp)
                whileABoxIsUp(&window, [&] { way.takeAway(remove); });
            else
                way.takeAway(remove);
        });
        QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
        remove->setFocus(Qt::TabFocusReason);

        QTest::keyClick(remove, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                        Qt::Key_Return);

        EXPECT_FALSE(save->hasFocus());
        EXPECT_EQ(saves, 0);
    }
}

TEST(DropDownListBox, ProgramChangesRaiseNoSelectionChanged) {
    DropDownListBox list(QStringLiteral("ddlb_1"));
    list.addItems({QStringLiteral("主板"), QStringLiteral("内存"), QStringLiteral("硬盘")});
    QList<int> raised;
    QObject::connect(&list, &DropDownListBox::selectionchanged,
                     [&](int index) { raised.append(index); });

    list.setText(QStringLiteral("内存"));
    EXPECT_EQ(list.text(), QStringLiteral("内存"));
    EXPECT_EQ(list.selectItem(3), 3);
    EXPECT_EQ(list.text(), QStringLiteral("硬盘"));
    EXPECT_EQ(list.findItem(QStringLiteral("主板")), 1);
    EXPECT_EQ(list.findItem(QStringLiteral("显卡")), 0);
    EXPECT_TRUE(raised.isEmpty());

    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(raised, QList<int>{2});
}

TEST(DropDownListBox, EditableListTakesAnyText) {
    DropDownListBox list(QStringLiteral("ddlb_1"));
    list.setEditable(true);
    list.addItems({QStringLiteral("主板")});
    list.setText(QStringLiteral("机箱"));
    EXPECT_EQ(list.text(), QStringLiteral("机箱"));
}

// A name longer than the field shows its beginning, however it became the list's text, so that
// two peers whose names end alike can be told apart.
TEST(DropDownListBox, EditableListShowsTheBeginningOfALongName) {
    QWidget window;
    auto* list = new DropDownListBox(QStringLiteral("ddlb_3"));
    list->setEditable(true);
    list->setFixedWidth(80);
    list->addItems({QStringLiteral("深圳市华鼎电子科技有限公司"),
                    QStringLiteral("广州市捷讯数码电子科技有限公司")});
    showActive(window, {list});
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"filled", [] {}},
        {"set by text", [&] { list->setText(QStringLiteral("广州市捷讯数码电子科技有限公司")); }},
        {"typed name set", [&] { list->setText(QStringLiteral("东莞市新河电子科技有限公司")); }},
        {"selected", [&] { list->selectItem(1); }},
        {"chosen by key", [&] { QTest::keyClick(list, Qt::Key_Down); }},
    };
    for (const auto& [name, change] : cases) {
        change();
        EXPECT_EQ(list->lineEdit()->cursorPosition(), 0) << name;
    }
}

struct MaskCase {
    const char* name;
    const char* mask;
    const char* typed;
    const char* shownAfterLeaving;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class EditMaskInput : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskInput, AcceptsWhatTheMaskAllows) {
    const MaskCase& c = GetParam();
    QWidget window;
    auto* field = new EditMask(QStringLiteral("em_1"), QString::fromLatin1(c.mask));
    auto* other = new EditMask(QStringLiteral("em_2"), QString::fromLatin1(c.mask));
    showActive(window, {field, other});
    int modified = 0;
    QObject::connect(field, &EditMask::modified, [&] { ++modified; });

    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    other->setFocus(Qt::TabFocusReason);

    EXPECT_EQ(field->text(), QString::fromLatin1(c.shownAfterLeaving));
    EXPECT_EQ(modified, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskInput,
    ::testing::Values(MaskCase{"letters_refused", "######.00", "12a3.4", "123.40"},
                      MaskCase{"decimals_limited", "######.00", "12.345", "12.34"},
                      MaskCase{"integer_digits_limited", "######.00", "12345678", "123456.00"},
                      MaskCase{"whole_number_padded", "######.00", "12", "12.00"},
                      MaskCase{"no_decimals", "#####", "12.5", "125"},
                      MaskCase{"date", "yyyy/mm/dd", "20240105", "2024/01/05"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    const char* typed;
    bool leavingWithTab;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class EditMaskImpossibleDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(EditMaskImpossibleDate, SaysSoKeepsTheFocusAndRaisesModifiedOnceMended) {
    const DateCase& c = GetParam();
    testsupport::ScopedWindowTestHost host;
    QWidget window;
    auto* field = new EditMask(QStringLiteral("em_1"), QStringLiteral("yyyy/mm/dd"));
    auto* other = new EditMask(QStringLiteral("em_2"), QStringLiteral("yyyy/mm/dd"));
    showActive(window, {field, other});
    int modified = 0;
    QObject::connect(field, &EditMask::modified, [&] { ++modified; });
    auto leave = [&] {
        if (c.leavingWithTab)
            other->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(field, Qt::Key_Return);
    };

    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    leave();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("日期格式为：年/月/日 如 2004/05/12"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(modified, 0);

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("20240229"));
    leave();
    EXPECT_EQ(field->text(), QStringLiteral("2024/02/29"));
    EXPECT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(modified, 1);
}

INSTANTIATE_TEST_SUITE_P(Dates, EditMaskImpossibleDate,
                         ::testing::Values(DateCase{"month_13_left_with_tab", "20241345", true},
                                           DateCase{"february_30_left_with_enter", "20230230",
                                                    false},
                                           DateCase{"half_typed_left_with_tab", "2024", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditMask, AnImpossibleDateDoesNotHoldUpAMoveToAnotherSheet) {
    testsupport::ScopedWindowTestHost host;
    QMdiArea frame;
    auto* field = new EditMask(QStringLiteral("em_1"), QStringLiteral("yyyy/mm/dd"));
    auto* other = new EditMask(QStringLiteral("em_1"), QStringLiteral("yyyy/mm/dd"));
    frame.addSubWindow(field);
    frame.addSubWindow(other);
    frame.show();
    QApplication::setActiveWindow(&frame);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QStringLiteral("20241345"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST(EditMask, AnEmptyDateIsLeftWithoutAMessage) {
    testsupport::ScopedWindowTestHost host;
    QWidget window;
    auto* field = new EditMask(QStringLiteral("em_1"), QStringLiteral("yyyy/mm/dd"));
    auto* other = new EditMask(QStringLiteral("em_2"), QStringLiteral("yyyy/mm/dd"));
    showActive(window, {field, other});
    field->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

struct SpinCase {
    const char* name;
    const char* mask;
    const char* shown;
    const char* afterUp;
    const char* afterTwoDown;
};

void PrintTo(const SpinCase& c, std::ostream* os) {
    *os << c.name;
}

class EditMaskSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(EditMaskSpin, StepsCountAsTheOperatorsChange) {
    const SpinCase& c = GetParam();
    testsupport::ScopedWindowTestHost host;
    host.setToday(QDate(2024, 3, 9));
    QWidget window;
    auto* field = new EditMask(QStringLiteral("em_1"), QString::fromLatin1(c.mask));
    auto* other = new EditMask(QStringLiteral("em_2"), QString::fromLatin1(c.mask));
    field->setSpin(true);
    showActive(window, {field, other});
    field->setText(QString::fromLatin1(c.shown));
    int modified = 0;
    QObject::connect(field, &EditMask::modified, [&] { ++modified; });

    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.afterUp));
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.afterTwoDown));
    EXPECT_EQ(modified, 0);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(modified, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskSpin,
    ::testing::Values(SpinCase{"date_by_a_day_across_months", "yyyy/mm/dd", "2024/02/29",
                               "2024/03/01", "2024/02/28"},
                      SpinCase{"empty_date_starts_today", "yyyy/mm/dd", "", "2024/03/09",
                               "2024/03/07"},
                      SpinCase{"number_by_one_keeping_decimals", "###.##", "1.5", "2.50", "0.50"},
                      SpinCase{"empty_number_from_zero", "####", "", "1", "-1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditMask, NumbersStepWithinTheSpinRange) {
    QWidget window;
    auto* field = new EditMask(QStringLiteral("em_copies"), QStringLiteral("###"), &window);
    field->setSpin(true);
    field->setSpinRange(1, 999);
    field->setText(QStringLiteral("1"));
    field->stepBy(-1);
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    field->setText(QStringLiteral("998"));
    field->stepBy(5);
    EXPECT_EQ(field->text(), QStringLiteral("999"));
}

TEST(EditMask, WithoutSpinTheArrowKeysStepNothing) {
    QWidget window;
    auto* field = new EditMask(QStringLiteral("em_1"), QStringLiteral("yyyy/mm/dd"), &window);
    window.show();
    field->setText(QStringLiteral("2024/02/29"));
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), QStringLiteral("2024/02/29"));
    EXPECT_FALSE(field->hasSpin());
}

TEST(MultiLineEdit, ModifiedIsRaisedOnceWhenLeftAfterAChange) {
    QWidget window;
    auto* edit = new MultiLineEdit(QStringLiteral("mle_1"));
    auto* other = new MultiLineEdit(QStringLiteral("mle_2"));
    showActive(window, {edit, other});
    int modified = 0;
    QObject::connect(edit, &MultiLineEdit::modified, [&] { ++modified; });

    edit->setText(QStringLiteral("更换主板"));
    edit->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(modified, 0);

    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::keyClick(edit, Qt::Key_Return);
    other->setFocus(Qt::TabFocusReason);
    edit->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(modified, 1);
}

TEST(StaticText, MouseMovesAreRaisedOnlyWhileAButtonIsHeld) {
    QWidget parent;
    auto* bar = new StaticText(QStringLiteral("st_1"), QString(), &parent);
    bar->setGeometry(100, 0, 5, 300);
    QList<QPoint> moves;
    QObject::connect(bar, &StaticText::mousemove, [&](const QPoint& p) { moves.append(p); });

    QMouseEvent free(QEvent::MouseMove, QPointF(2, 10), QPointF(102, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &free);
    QMouseEvent held(QEvent::MouseMove, QPointF(3, 20), QPointF(103, 20), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &held);

    EXPECT_EQ(moves, QList<QPoint>{QPoint(103, 20)});
}

namespace {

// Pixels that differ from the background: the ink of the text as drawn.
int inkPixels(StaticText& text, int height) {
    text.resize(233, height);
    const QImage image = text.grab().toImage();
    const QRgb background = text.palette().color(QPalette::Window).rgb();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    return ink;
}

}  // namespace

TEST(StaticText, TwoWrappedLinesShowWholeInABarTwoLineHeightsTall) {
    StaticText hint(QStringLiteral("st_6"), QStringLiteral("↑上面双击配件数据添加到配件清单    "
                                                           "↓下面双击配件数据从配件清单中删除"));
    hint.setFont(runtimeFont(QStringLiteral("宋体"), 10));
    hint.setWordWrap(true);
    hint.setLineHeight(14);
    const int whole = inkPixels(hint, 60);
    EXPECT_GT(whole, 0);
    // An antialiased fringe pixel may fall on the edge; a clipped line loses hundreds.
    EXPECT_GE(inkPixels(hint, 28) * 100, whole * 99);
}

class PictureFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.filePath("Setup.png")));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(PictureFiles, NameWrittenForWindowsFindsTheFileInAnyLetterCase) {
    Picture picture(QStringLiteral("p_3"));
    picture.setOriginalSize(true);
    picture.setPictureName(QStringLiteral(".\\SETUP.PNG"));
    EXPECT_TRUE(picture.hasPicture());
    EXPECT_EQ(picture.size(), QSize(40, 30));
}

TEST_F(PictureFiles, StretchedPictureFillsTheControl) {
    Picture picture(QStringLiteral("p_3"));
    picture.resize(80, 20);
    picture.setPictureName(QStringLiteral(".\\Setup.png"));
    EXPECT_EQ(picture.pixmap().size(), QSize(80, 20));
}

TEST_F(PictureFiles, MissingFileShowsNothing) {
    Picture picture(QStringLiteral("p_1"));
    picture.setPictureName(QStringLiteral(".\\login.BMP"));
    EXPECT_FALSE(picture.hasPicture());
    EXPECT_TRUE(picture.pixmap().isNull());
}
