#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTimer>

#include <QPointer>

#include "TestWindows.h"
#include "platform/ui/Open.h"
#include "platform/ui/QtHost.h"

using platform::Buttons;
using platform::Icon;

namespace {

// Presses a button of the message box once it is shown; NoButton presses Escape.
void answerBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(button)->click();
    });
}

}  // namespace

TEST(QtHost, MessageBoxNumbersButtonsFromOneInTheSetsOrder) {
    platform::QtHost host;
    answerBox(QMessageBox::No);
    EXPECT_EQ(
        host.messageBox("退出", "数据未保存！是否存盘?", Icon::Question, Buttons::YesNoCancel, 3),
        2);
    answerBox(QMessageBox::Yes);
    EXPECT_EQ(
        host.messageBox("退出", "数据未保存！是否存盘?", Icon::Question, Buttons::YesNoCancel, 1),
        1);
}

TEST(QtHost, EscapeAnswersWithTheCancellingButton) {
    platform::QtHost host;
    answerBox(QMessageBox::NoButton);
    EXPECT_EQ(host.messageBox("提示", "继续?", Icon::Question, Buttons::OKCancel, 1), 2);
}

TEST(QtHost, ClockHasHundredths) {
    platform::QtHost host;
    EXPECT_EQ(host.now().time().msec() % 10, 0);
    EXPECT_EQ(host.today(), QDate::currentDate());
}

TEST(QtHost, ModalWindowRunsUntilItCloses) {
    platform::QtHost host;
    platform::setHost(&host);
    QPointer<RecordingWindow> dialog =
        new RecordingWindow(platform::WindowType::Response, "w_change");
    bool modalWhileOpen = false;
    QTimer::singleShot(0, [&] {
        modalWhileOpen = QApplication::activeModalWidget() == dialog;
        dialog->close();
    });
    // Ends every event loop should the window's loop not end by itself.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);

    platform::open(dialog);

    EXPECT_TRUE(modalWhileOpen);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(dialog->opens, 1);
    platform::setHost(nullptr);
    processDeferredDeletes();
}

TEST(QtHost, PrinterBeforeAnySetupIsTheSystemDefault) {
    platform::QtHost host;
    EXPECT_EQ(host.printerName(), QPrinterInfo::defaultPrinterName());
}
