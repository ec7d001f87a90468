#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include "customers/RepairTextLimit.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Gbk.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/StaticText.h"
#include "repair/w_new_wx_in.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

QString chinese(int count) {
    return QString(count, QChar(0x4fee));
}

TEST(RepairTextLimit, CountsHalfTheBytesRoundedUpAndCutsOnACharacterBoundary) {
    struct Case {
        const char* label;
        QString text;
        int characters;
        int keptBytes;
    };
    const QList<Case> cases{
        {"empty", QString(), 0, 0},
        {"one letter counts one", QStringLiteral("a"), 1, 1},
        {"three bytes count two", QStringLiteral("a") + chinese(1), 2, 3},
        {"123 characters and a letter", QStringLiteral("a") + chinese(123), 124, 247},
        {"exactly 124 characters", chinese(124), 124, 248},
        {"one letter too many", chinese(124) + QStringLiteral("a"), 125, 248},
        {"cut between letters and a character", QStringLiteral("a") + chinese(124), 125, 247},
        {"far too long", chinese(300), 300, 248},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RepairTextLimit::characters(c.text), c.characters);
        const QString kept = RepairTextLimit::cut(c.text);
        EXPECT_EQ(platform::gbkLength(kept), c.keptBytes);
        EXPECT_TRUE(c.text.startsWith(kept));
    }
}

TEST(RepairTextLimit, NoteCountsWhatIsWrittenAndWhatIsLeft) {
    EXPECT_EQ(RepairTextLimit::note(chinese(30)),
              QStringLiteral("你可以记录124个汉字，已经写入了30个汉字，还可写入94个汉字"));
    EXPECT_EQ(RepairTextLimit::note(chinese(124)),
              QStringLiteral("你可以记录124个汉字，已经写入了124个汉字，还可写入0个汉字"));
    EXPECT_FALSE(RepairTextLimit::exceeds(chinese(124)));
    EXPECT_TRUE(RepairTextLimit::exceeds(chinese(124) + QStringLiteral("x")));
}

// The hub's list with one line, as the dialog finds it after a double-click.
class RepairTextDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        list.setDataObject(QStringLiteral("dw_new_khcx_wx"));
        list.insertRow(0);
        list.setItem(1, QStringLiteral("xljl"), QStringLiteral("旧记录"));
        list.dataWindow().resetUpdate();
        globals().w_l = 1;
        globals().w_wxjl = QStringLiteral("旧记录");
    }
    void TearDown() override {
        delete dialog;
        resetGlobals();
    }

    w_new_wx_in* openDialog() {
        dialog = new w_new_wx_in(&list);
        dialog->runOpen();
        dialog->show();
        return dialog;
    }

    testsupport::ScopedWindowTestHost host;
    platform::DataWindowControl list;
    w_new_wx_in* dialog = nullptr;
};

TEST_F(RepairTextDialog, OpensOnTheNoteWithTheHintAndCountsFromTheFirstChange) {
    openDialog();
    EXPECT_EQ(dialog->mle_1->text(), QStringLiteral("旧记录"));
    EXPECT_EQ(dialog->st_1->text(),
              QStringLiteral("修理记录请控制在124个汉字之内，多余的字符将被截掉。"));
    testsupport::typeText(dialog->mle_1, QStringLiteral("修"));
    EXPECT_EQ(dialog->st_1->text(),
              QStringLiteral("你可以记录124个汉字，已经写入了4个汉字，还可写入120个汉字"));
    delete dialog;

    globals().w_wxjl = QStringLiteral("");
    openDialog();
    testsupport::typeText(dialog->mle_1, QStringLiteral("a"));
    EXPECT_EQ(dialog->st_1->text(),
              QStringLiteral("你可以记录124个汉字，已经写入了1个汉字，还可写入123个汉字"));
}

TEST_F(RepairTextDialog, TypingOrPastingPastTheLimitCutsAtOnce) {
    globals().w_wxjl = chinese(124);
    openDialog();
    testsupport::typeText(dialog->mle_1, QStringLiteral("x"));
    EXPECT_EQ(dialog->mle_1->text(), chinese(124));
    EXPECT_EQ(dialog->st_1->text(), QStringLiteral("你已经写入了124个汉字，其余的字符将被截掉"));

    dialog->mle_1->selectAll();
    QApplication::clipboard()->setText(chinese(200));
    dialog->mle_1->paste();
    EXPECT_EQ(dialog->mle_1->text(), chinese(124));
}

TEST_F(RepairTextDialog, ConfirmWritesTheNoteIntoTheClickedLineAndCancelDropsIt) {
    openDialog();
    dialog->mle_1->selectAll();
    testsupport::typeText(dialog->mle_1, QStringLiteral("换电源"));
    dialog->cb_1->click();
    EXPECT_EQ(list.getItemString(1, QStringLiteral("xljl")), QStringLiteral("旧记录"));
    EXPECT_EQ(globals().w_wxjl, QStringLiteral("旧记录"));
    delete dialog;

    openDialog();
    dialog->cb_2->click();
    EXPECT_EQ(list.getItemString(1, QStringLiteral("xljl")), QStringLiteral("旧记录"));
    EXPECT_EQ(list.modifiedCount(), 1);
    delete dialog;

    openDialog();
    dialog->mle_1->selectAll();
    testsupport::typeText(dialog->mle_1, QStringLiteral("换电源"));
    dialog->cb_2->click();
    EXPECT_EQ(globals().w_wxjl, QStringLiteral("换电源"));
    EXPECT_EQ(list.getItemString(1, QStringLiteral("xljl")), QStringLiteral("换电源"));
}

TEST_F(RepairTextDialog, ConfirmOnNoLineWritesNothingAndCloses) {
    globals().w_l = 0;
    openDialog();
    dialog->cb_2->click();
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(list.modifiedCount(), 0);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

}  // namespace
