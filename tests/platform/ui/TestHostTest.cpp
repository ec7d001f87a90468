#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <memory>

#include "TestWindows.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Message.h"
#include "platform/ui/Open.h"
#include "platform/ui/SingleLineEdit.h"
#include "support/host/UserInput.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using platform::WindowType;

namespace {

// A modal dialog with a field and a button that closes it with the field's text.
class EntryDialog : public RecordingWindow {
  public:
    EntryDialog() : RecordingWindow(WindowType::Response, "w_entry") {
        QObject::connect(cb_1, &QPushButton::clicked,
                         [this] { platform::closeWithReturn(this, sle_1->text()); });
    }
    platform::SingleLineEdit* sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    platform::CommandButton* cb_1 =
        new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("确定"), this);
};

}  // namespace

TEST(TestHost, ScriptsActInsideModalWindowsInOrder) {
    testsupport::ScopedWindowTestHost host;
    host.onModal([](QWidget* window) {
        auto* field = window->findChild<platform::SingleLineEdit*>("sle_1");
        testsupport::typeText(field, QStringLiteral("第一"));
        QTest::mouseClick(window->findChild<platform::CommandButton*>("cb_1"), Qt::LeftButton);
    });
    host.onModal([](QWidget* window) {
        testsupport::typeText(window->findChild<platform::SingleLineEdit*>("sle_1"),
                              QStringLiteral("第二"));
        window->findChild<platform::CommandButton*>("cb_1")->click();
    });

    platform::open(new EntryDialog);
    EXPECT_EQ(platform::message().stringParm, QStringLiteral("第一"));
    platform::open(new EntryDialog);
    EXPECT_EQ(platform::message().stringParm, QStringLiteral("第二"));
    EXPECT_EQ(host.pendingModalScripts(), 0);
    EXPECT_EQ(host.modalWindows(), (QStringList{"w_entry", "w_entry"}));
    processDeferredDeletes();
}

TEST(TestHost, ModalWindowLeftOpenOrWithoutScriptIsClosed) {
    testsupport::ScopedWindowTestHost host;
    QPointer<EntryDialog> scripted = new EntryDialog;
    host.onModal([](QWidget*) {});
    platform::open(scripted);
    EXPECT_TRUE(scripted->isClosed());

    QPointer<EntryDialog> unscripted = new EntryDialog;
    platform::open(unscripted);
    EXPECT_TRUE(unscripted->isClosed());
    EXPECT_EQ(unscripted->closequeries, 1);
    EXPECT_EQ(host.modalWindows().size(), 2);
    EXPECT_EQ(host.refusedModalCloses(), 0);
    processDeferredDeletes();
    EXPECT_FALSE(scripted);
    EXPECT_FALSE(unscripted);
}

TEST(TestHost, RefusedCloseOfAModalWindowIsRecordedAndDoesNotBlock) {
    testsupport::ScopedWindowTestHost host;
    auto* stubborn = new EntryDialog;
    stubborn->refuseClose = true;
    platform::open(stubborn);
    EXPECT_EQ(host.refusedModalCloses(), 1);
    EXPECT_FALSE(stubborn->isClosed());
    delete stubborn;
}

TEST(TestHost, MessageBoxesAreRecordedAndAnsweredFromTheQueue) {
    testsupport::ScopedWindowTestHost host;
    host.answer(2);
    using platform::Buttons;
    using platform::Icon;
    EXPECT_EQ(
        host.messageBox("退出", "数据未保存！是否存盘?", Icon::Question, Buttons::YesNoCancel, 3),
        2);
    EXPECT_EQ(host.messageBox("提示", "数据保存成功!", Icon::Information, Buttons::OK, 1), 1);
    ASSERT_EQ(host.messageBoxes().size(), 2);
    const testsupport::MessageBoxCall& first = host.messageBoxes()[0];
    EXPECT_EQ(first.title, QStringLiteral("退出"));
    EXPECT_EQ(first.text, QStringLiteral("数据未保存！是否存盘?"));
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(first.defaultButton, 3);
}

QStringList shownTexts(const testsupport::TestHost& host) {
    QStringList texts;
    for (const testsupport::MessageBoxCall& box : host.messageBoxes())
        texts.append(box.text);
    return texts;
}

TEST(MessageHold, InformingBoxesWaitForTheLastHoldAndKeepTheirOrder) {
    using platform::Buttons;
    using platform::Icon;
    testsupport::ScopedWindowTestHost host;
    auto outer = std::make_unique<platform::MessageHold>();
    auto inner = std::make_unique<platform::MessageHold>();
    *outer = true;
    *inner = true;
    EXPECT_EQ(host.messageBox("错误", "一", Icon::StopSign), 1);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    // The kept box shows first and takes the first answer.
    host.answer(1);
    host.answer(2);
    EXPECT_EQ(host.messageBox("删除！", "二?", Icon::Question, Buttons::YesNo, 2), 2);
    EXPECT_EQ(shownTexts(host), (QStringList{"一", "二?"}));
    host.messageBox("提示", "三");
    *inner = false;
    EXPECT_EQ(shownTexts(host), (QStringList{"一", "二?"})) << "one hold is still set";
    outer.reset();
    EXPECT_EQ(shownTexts(host), (QStringList{"一", "二?", "三"}));
    EXPECT_EQ(host.messageBoxes().last().icon, Icon::Information);
    host.messageBox("提示", "四");
    EXPECT_EQ(shownTexts(host).last(), "四");
}

TEST(TestHost, ClockScreenAndHaltAreScripted) {
    testsupport::ScopedWindowTestHost host;
    host.setNow(QDateTime(QDate(2024, 5, 20), QTime(9, 30, 15, 250)));
    host.advanceClock(10);
    EXPECT_EQ(host.now(), QDateTime(QDate(2024, 5, 20), QTime(9, 30, 15, 260)));
    EXPECT_EQ(host.today(), QDate(2024, 5, 20));

    QSize size;
    host.setScreenSize(QSize(800, 600));
    EXPECT_TRUE(host.screenSize(size));
    EXPECT_EQ(size, QSize(800, 600));
    host.setScreenQueryFails(true);
    EXPECT_FALSE(host.screenSize(size));
    EXPECT_EQ(size, QSize(0, 0));

    host.beep(10);
    host.beep(10);
    EXPECT_EQ(host.beeps(), 20);
    host.halt();
    EXPECT_TRUE(host.halted());
}

TEST(TestHost, OnlyAnAcceptedPrinterSetupChangesThePrinter) {
    testsupport::ScopedWindowTestHost host;
    EXPECT_EQ(host.printerName(), u"测试打印机");
    host.setPrinterName(QStringLiteral("柜台打印机"));
    host.chooseInPrinterSetup(QStringLiteral("仓库打印机"));
    host.answerPrinterSetup(false);
    EXPECT_FALSE(host.printerSetup());
    EXPECT_EQ(host.printerName(), u"柜台打印机");
    host.chooseInPrinterSetup(QStringLiteral("仓库打印机"));
    EXPECT_TRUE(host.printerSetup());
    EXPECT_EQ(host.printerName(), u"仓库打印机");
}
