#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTimer>
#include <QTranslator>

#include <QPointer>
#include <QRegularExpression>

#include <memory>

#include "TestWindows.h"
#include "platform/ui/Open.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/QtTranslations.h"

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

// The box as the operator reads it: each button's text without its keyboard mnemonic.
TEST(QtHost, MessageBoxButtonsSpeakChinese) {
    const QLocale before;
    std::unique_ptr<QTranslator> translator(platform::installChineseQtTranslations(*qApp));
    ASSERT_NE(translator, nullptr) << "Qt's Chinese translations are not installed";
    struct Case {
        Buttons buttons;
        QList<QMessageBox::StandardButton> shown;
        QStringList texts;
    };
    const Case cases[] = {
        {Buttons::YesNo, {QMessageBox::Yes, QMessageBox::No}, {"是", "否"}},
        {Buttons::OKCancel, {QMessageBox::Ok, QMessageBox::Cancel}, {"确定", "取消"}},
    };
    platform::QtHost host;
    for (const Case& c : cases) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QMessageBox::StandardButton button : c.shown) {
                QString text = box->button(button)->text();
                text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
                texts.append(text);
            }
            box->button(c.shown.last())->click();
        });
        EXPECT_EQ(host.messageBox("提示", "是否存盘?", Icon::Question, c.buttons, 1), 2);
        EXPECT_EQ(texts, c.texts);
    }
    translator.reset();
    QLocale::setDefault(before);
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

// What the operator is told of a program that fails: its own last word, else why it could not.
TEST(QtHost, StartedProgramThatFailsGivesItsReason) {
    struct Case {
        const char* name;
        QString program;
        QStringList arguments;
        QString reason;
    };
    const Case cases[] = {
        {"not installed", "/nonexistent/viewer", {"pc.html"}, "找不到程序“/nonexistent/viewer”。"},
        {"last line of its errors",
         "sh",
         {"-c", "echo first >&2; echo 'no method' >&2; exit 3"},
         "no method"},
        {"silent error", "sh", {"-c", "exit 4"}, "程序“sh”以错误码 4 结束。"},
        {"success", "sh", {"-c", "echo shown >&2"}, ""},
    };
    platform::QtHost host;
    for (const Case& c : cases) {
        QString reason;
        bool ended = false;
        QEventLoop loop;
        host.startProgram(c.program, c.arguments, [&](const QString& why) {
            reason = why;
            loop.quit();
        });
        QTimer::singleShot(c.reason.isEmpty() ? 1000 : 10000, &loop, [&] {
            ended = true;
            loop.quit();
        });
        loop.exec();
        EXPECT_EQ(reason, c.reason) << c.name;
        EXPECT_EQ(ended, c.reason.isEmpty()) << c.name;
    }
}
