#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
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

// The dialog lists each filter once as the operator reads it, the patterns in its brackets.
TEST(QtHost, FileDialogsShowEachFiltersPatternsOnce) {
    struct Case {
        const char* given;
        QStringList shown;
    };
    const Case cases[] = {
        {"Dbase Files (*.dbf), *.dbf,Text Files (*.txt),*.txt,Excle Files (*.xls),*.xls",
         {"Dbase Files (*.dbf)", "Text Files (*.txt)", "Excle Files (*.xls)"}},
        {"JPG Files (*.JPG),*.JPG,ALL Files (*.*),*.*", {"JPG Files (*.JPG)", "ALL Files (*)"}},
        {"Text Files,*.txt;*.csv", {"Text Files (*.txt *.csv)"}},
        {"Bmp Files (*.bmp);;Gif Files (*.gif)", {"Bmp Files (*.bmp)", "Gif Files (*.gif)"}},
    };
    platform::QtHost host;
    for (const Case& c : cases) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->nameFilters();
            dialog->reject();
        });
        EXPECT_TRUE(host.saveFileDialog("请选择要另存的文件", QString(), c.given).isEmpty());
        EXPECT_EQ(shown.join(QStringLiteral(";;")), c.shown.join(QStringLiteral(";;")));
    }
}

TEST(QtHost, PrinterBeforeAnySetupIsTheSystemDefault) {
    platform::QtHost host;
    EXPECT_EQ(host.printerName(), QPrinterInfo::defaultPrinterName());
}

// The printer setup only chooses: its confirming button does not read "print".
TEST(QtHost, PrinterSetupConfirmsWithoutPrinting) {
    platform::QtHost host;
    QString confirm;
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        confirm = buttons->button(QDialogButtonBox::Ok)->text();
        buttons->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(host.printerSetup());
    EXPECT_EQ(confirm, QStringLiteral("确定"));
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
