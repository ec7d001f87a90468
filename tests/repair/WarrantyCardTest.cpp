#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "RepairSession.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Gbk.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GbkTextEditor.h"
#include "repair/w_zbd.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"

namespace {

// The card never touches the database; it runs in the session all the same, as the frame opens it.
class WarrantyCard : public RepairSession {
  protected:
    void SetUp() override {
        RepairSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        host.setToday(QDate(2004, 5, 12));
    }

    void writeCard(const QByteArray& bytes) {
        QFile file(programDir.filePath(QStringLiteral("zbd.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString body() const { return window->dw_1->describe(QStringLiteral("t_2.Text")); }
    QByteArray card() const {
        QFile file(programDir.filePath(QStringLiteral("zbd.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QList<platform::GbkTextEditor*> openEditors() {
        QList<platform::GbkTextEditor*> found;
        for (platform::Window* w : platform::Window::openWindows())
            if (auto* editor = qobject_cast<platform::GbkTextEditor*>(w))
                found.append(editor);
        return found;
    }
    static int editors() { return int(openEditors().size()); }
    static platform::GbkTextEditor* cardEditor() {
        const auto found = openEditors();
        return found.isEmpty() ? nullptr : found.first();
    }

    w_zbd* window = nullptr;
};

TEST_P(WarrantyCard, ShowsTheCompanyTitleTheTermsAndTheDateOfPrinting) {
    writeCard(platform::gbkBytes(
        QStringLiteral("一、整机保修一年。\r\n二、人为损坏不保。\r\n三、凭本卡保修。")));
    window = openWindow<w_zbd>();
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(window->dw_1->rowCount(), 1);
    EXPECT_EQ(window->dw_1->describe(QStringLiteral("t_1.Text")), QStringLiteral("星光电脑质保单"));
    EXPECT_EQ(body(),
              QStringLiteral("一、整机保修一年。\r\n二、人为损坏不保。\r\n三、凭本卡保修。"));
    window->cb_2->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 1);
    expectPrinted(host.prints()[0].pdfFile,
                  {QStringLiteral("星光电脑质保单"), QStringLiteral("一、整机保修一年。"),
                   QStringLiteral("三、凭本卡保修。"), QStringLiteral("2004年05月12日")});
}

TEST_P(WarrantyCard, ShowsOnlyTheFirst32765BytesAndNeverHalfACharacter) {
    QByteArray bytes(32764, 'a');
    bytes += platform::gbkBytes(QStringLiteral("保修"));
    bytes += QByteArray(7000, 'b');
    writeCard(bytes);
    window = openWindow<w_zbd>();
    EXPECT_EQ(body(), QString(32764, u'a'));
}

TEST_P(WarrantyCard, MissingFileIsReportedAndRefreshShowsTheCardOnceItExists) {
    window = openWindow<w_zbd>();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("找不到质保单文件!"));
    EXPECT_EQ(window->dw_1->rowCount(), 0);
    writeCard(platform::gbkBytes(QStringLiteral("第一版")));
    window->cb_5->click();
    EXPECT_EQ(body(), QStringLiteral("第一版"));
    EXPECT_EQ(host.messageBoxes().size(), 1);
}

TEST_P(WarrantyCard, ChangedFileShowsOnlyAfterRefreshAndStaysOneCard) {
    writeCard(platform::gbkBytes(QStringLiteral("第一版")));
    window = openWindow<w_zbd>();
    writeCard(platform::gbkBytes(QStringLiteral("第二版")));
    EXPECT_EQ(body(), QStringLiteral("第一版"));
    window->cb_5->click();
    window->cb_5->click();
    EXPECT_EQ(body(), QStringLiteral("第二版"));
    EXPECT_EQ(window->dw_1->rowCount(), 1);
    window->cb_2->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 1);
}

TEST_P(WarrantyCard, EmptyFileGivesTheTitleAndAnEmptyBody) {
    writeCard(QByteArray());
    window = openWindow<w_zbd>();
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(window->dw_1->describe(QStringLiteral("t_1.Text")), QStringLiteral("星光电脑质保单"));
    EXPECT_EQ(body(), QStringLiteral(""));
}

// The editor is the program's own: it reads and writes the card's GBK and its line ends.
TEST_P(WarrantyCard, EditsTheCardFileInGbkAndTheCardShowsItAfterRefresh) {
    writeCard(platform::gbkBytes(QStringLiteral("一、整机保修一年。\r\n二、人为损坏不保。")));
    window = openWindow<w_zbd>();
    window->cb_4->click();
    window->cb_4->click();
    QPointer<platform::GbkTextEditor> editor = cardEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editors(), 1) << "a second 修改 shows the same editor";
    EXPECT_EQ(editor->mle_1->toPlainText(),
              QStringLiteral("一、整机保修一年。\n二、人为损坏不保。"));
    editor->mle_1->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->mle_1, Qt::Key_Return);
    testsupport::typeText(editor->mle_1, QStringLiteral("三、凭卡保修。"));
    QTest::mouseClick(editor->cb_1, Qt::LeftButton);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(card(), platform::gbkBytes(QStringLiteral(
                          "一、整机保修一年。\r\n二、人为损坏不保。\r\n三、凭卡保修。")));
    window->cb_5->click();
    EXPECT_EQ(body(), QStringLiteral("一、整机保修一年。\r\n二、人为损坏不保。\r\n三、凭卡保修。"));
    QTest::mouseClick(editor->cb_2, Qt::LeftButton);
    EXPECT_TRUE(host.messageBoxes().isEmpty()) << "nothing unsaved to ask about";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
}

TEST_P(WarrantyCard, EditorRefusesTextGbkCannotHoldAndAsksBeforeLosingAnEdit) {
    writeCard(platform::gbkBytes(QStringLiteral("条款")));
    window = openWindow<w_zbd>();
    window->cb_4->click();
    QPointer<platform::GbkTextEditor> editor = cardEditor();
    ASSERT_TRUE(editor);
    editor->mle_1->moveCursor(QTextCursor::End);
    testsupport::typeText(editor->mle_1, QStringLiteral("한"));
    QTest::mouseClick(editor->cb_1, Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("“한”不能以GBK编码保存，请改用其他字符。"));
    EXPECT_EQ(card(), platform::gbkBytes(QStringLiteral("条款")));

    host.answer(3);
    QTest::mouseClick(editor->cb_2, Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("文件已修改，是否保存?"));
    EXPECT_FALSE(editor->isClosed()) << "cancel keeps the edit";
    host.answer(2);
    QTest::mouseClick(editor->cb_2, Qt::LeftButton);
    EXPECT_TRUE(editor->isClosed());
    EXPECT_EQ(card(), platform::gbkBytes(QStringLiteral("条款")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(WarrantyCard, EditorOfAMissingCardCreatesIt) {
    window = openWindow<w_zbd>();
    window->cb_4->click();
    QPointer<platform::GbkTextEditor> editor = cardEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->mle_1->toPlainText(), QString());
    testsupport::typeText(editor->mle_1, QStringLiteral("保修"));
    host.answer(1);
    QTest::mouseClick(editor->cb_2, Qt::LeftButton);
    EXPECT_TRUE(editor->isClosed()) << "yes saves, then closes";
    EXPECT_EQ(card(), platform::gbkBytes(QStringLiteral("保修")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(WarrantyCard, PreviewToggles) {
    writeCard(platform::gbkBytes(QStringLiteral("条款")));
    window = openWindow<w_zbd>();
    window->cb_1->click();
    EXPECT_EQ(window->dw_1->describe(QStringLiteral("DataWindow.Print.Preview")),
              QStringLiteral("yes"));
    EXPECT_EQ(window->cb_1->text(), QStringLiteral("关闭"));
    window->cb_1->click();
    EXPECT_EQ(window->cb_1->text(), QStringLiteral("预览"));
}

REPAIR_ENGINES(WarrantyCard);

}  // namespace
