#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/SingleLineEdit.h"

using platform::SingleLineEdit;

struct Step {
    enum Kind { Enter, Type, PressEnter, PressKeypadEnter, Leave, ProgramSets, ProgramClears } kind;
    const char* text = "";
};

struct ModifiedCase {
    const char* name;
    std::vector<Step> steps;
    int expected;
};

void PrintTo(const ModifiedCase& c, std::ostream* os) {
    *os << c.name;
}

// Two fields in an active window, so that focus can move between them.
class SingleLineEditFixture {
  public:
    SingleLineEditFixture() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        QObject::connect(field, &SingleLineEdit::modified, [this] { ++modifiedCount; });
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }

    void run(const Step& step) {
        switch (step.kind) {
            case Step::Enter:
                field->setFocus(Qt::TabFocusReason);
                break;
            case Step::Type:
                QTest::keyClicks(field, QString::fromUtf8(step.text));
                break;
            case Step::PressEnter:
                QTest::keyClick(field, Qt::Key_Return);
                break;
            case Step::PressKeypadEnter:
                QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Step::Leave:
                other->setFocus(Qt::TabFocusReason);
                break;
            case Step::ProgramSets:
                field->setText(QString::fromUtf8(step.text));
                break;
            case Step::ProgramClears:
                field->clear();
                break;
        }
    }

    QWidget window;
    SingleLineEdit* field = new SingleLineEdit(QStringLiteral("sle_1"));
    SingleLineEdit* other = new SingleLineEdit(QStringLiteral("sle_2"));
    int modifiedCount = 0;
};

class SingleLineEditModified : public ::testing::TestWithParam<ModifiedCase> {};

TEST_P(SingleLineEditModified, IsRaisedOncePerChange) {
    SingleLineEditFixture fixture;
    ASSERT_TRUE(fixture.window.isActiveWindow());
    for (const Step& step : GetParam().steps)
        fixture.run(step);
    EXPECT_EQ(fixture.modifiedCount, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SingleLineEditModified,
    ::testing::Values(
        ModifiedCase{
            "enter_after_typing", {{Step::Enter}, {Step::Type, "4619"}, {Step::PressEnter}}, 1},
        ModifiedCase{"keypad_enter_after_typing",
                     {{Step::Enter}, {Step::Type, "4619"}, {Step::PressKeypadEnter}},
                     1},
        ModifiedCase{"second_enter_without_change",
                     {{Step::Enter}, {Step::Type, "4619"}, {Step::PressEnter}, {Step::PressEnter}},
                     1},
        ModifiedCase{
            "leaving_after_typing", {{Step::Enter}, {Step::Type, "4619"}, {Step::Leave}}, 1},
        ModifiedCase{"enter_then_leaving",
                     {{Step::Enter}, {Step::Type, "4619"}, {Step::PressEnter}, {Step::Leave}},
                     1},
        ModifiedCase{"leaving_without_change",
                     {{Step::Enter}, {Step::Leave}, {Step::Enter}, {Step::Leave}},
                     0},
        ModifiedCase{"enter_without_change", {{Step::Enter}, {Step::PressEnter}}, 0},
        ModifiedCase{
            "text_set_by_program",
            {{Step::Enter}, {Step::ProgramSets, "张三"}, {Step::PressEnter}, {Step::Leave}},
            0},
        ModifiedCase{"program_text_clears_a_pending_change",
                     {{Step::Enter}, {Step::Type, "46"}, {Step::ProgramSets, ""}, {Step::Leave}},
                     0},
        ModifiedCase{"field_cleared_by_program",
                     {{Step::Enter}, {Step::ProgramClears}, {Step::PressEnter}, {Step::Leave}},
                     0},
        ModifiedCase{"clear_by_program_after_typing",
                     {{Step::Enter}, {Step::Type, "46"}, {Step::ProgramClears}, {Step::Leave}},
                     0},
        ModifiedCase{"typing_after_a_clear_by_program",
                     {{Step::Enter}, {Step::ProgramClears}, {Step::Type, "19"}, {Step::Leave}},
                     1},
        ModifiedCase{"two_changes",
                     {{Step::Enter},
                      {Step::Type, "46"},
                      {Step::PressEnter},
                      {Step::Type, "19"},
                      {Step::Leave}},
                     2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SingleLineEdit, HandlerThatTakesTheFocusAwayIsNotRaisedAgain) {
    SingleLineEditFixture fixture;
    QObject::connect(fixture.field, &SingleLineEdit::modified,
                     [&] { fixture.other->setFocus(Qt::ActiveWindowFocusReason); });
    fixture.run({Step::Enter});
    fixture.run({Step::Type, "4619"});
    fixture.run({Step::PressEnter});
    EXPECT_EQ(fixture.modifiedCount, 1);
    EXPECT_TRUE(fixture.other->hasFocus());
}

// A handler that empties its field and shows a message box (which takes the focus) must not
// be raised a second time by that focus change.
TEST(SingleLineEdit, HandlerThatClearsTheFieldAndTakesTheFocusIsNotRaisedAgain) {
    SingleLineEditFixture fixture;
    QObject::connect(fixture.field, &SingleLineEdit::modified, [&] {
        fixture.field->clear();
        fixture.other->setFocus(Qt::ActiveWindowFocusReason);
    });
    fixture.run({Step::Enter});
    fixture.run({Step::Type, "4620"});
    fixture.run({Step::PressEnter});
    EXPECT_EQ(fixture.modifiedCount, 1);
}

TEST(SingleLineEdit, PasswordStyleMasksTheText) {
    SingleLineEdit field(QStringLiteral("sle_2"));
    field.setPassword(true);
    field.setText(QStringLiteral("4619"));
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_NE(field.displayText(), QStringLiteral("4619"));
    EXPECT_EQ(field.text(), QStringLiteral("4619"));
}
