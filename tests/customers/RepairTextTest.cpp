#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

#include "CustomerShop.h"
#include "customers/RepairTextLimit.h"
#include "customers/w_new_khsj_xg.h"
#include "customers/w_new_wx_in2.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"

namespace {

const QString kCutNote = QStringLiteral("你已经写入了124个汉字，其余是字符将被截掉");

QString hanzi(int n) {
    return QString(n, QChar(0x4FEE));
}

QString note(int written) {
    return QStringLiteral("你可以记录124个汉字，已经写入了") + QString::number(written) +
           QStringLiteral("个汉字，还可写入") + QString::number(124 - written) +
           QStringLiteral("个汉字");
}

TEST(RepairTextLimit, CountsHalfTheBytesAHalfCountingUp) {
    const struct {
        QString text;
        int characters;
    } cases[] = {{QString(), 0},
                 {QStringLiteral("a"), 1},
                 {QStringLiteral("abcdefghij"), 5},
                 {hanzi(124), 124},
                 {hanzi(124) + QStringLiteral("a"), 125},
                 {QStringLiteral("a") + hanzi(123), 124}};
    for (const auto& c : cases) {
        EXPECT_EQ(RepairTextLimit::characters(c.text), c.characters) << c.text.toStdString();
        EXPECT_EQ(RepairTextLimit::exceeds(c.text), c.characters > 124) << c.text.toStdString();
    }
}

TEST(RepairTextLimit, CutKeeps248BytesWithoutSplittingACharacter) {
    EXPECT_EQ(RepairTextLimit::cut(hanzi(125)), hanzi(124));
    EXPECT_EQ(RepairTextLimit::cut(hanzi(124) + QStringLiteral("a")), hanzi(124));
    const QString odd = QStringLiteral("a") + hanzi(124);
    EXPECT_EQ(RepairTextLimit::cut(odd), QStringLiteral("a") + hanzi(123));
    EXPECT_EQ(platform::len(RepairTextLimit::cut(odd)), 247);
    EXPECT_EQ(RepairTextLimit::cut(QStringLiteral("短")), QStringLiteral("短"));
}

class RepairDialog : public CustomerShop {
  protected:
    void SetUp() override {
        CustomerShop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sell({QStringLiteral("240101100000"),
              QStringLiteral("张三"),
              QStringLiteral("139"),
              QStringLiteral("东街"),
              QStringLiteral("李四"),
              QStringLiteral("1099.00"),
              {QStringLiteral("100001")}});
        w = new w_new_khsj_xg;
        w->runOpen();
        w->show();
        w->ddlb_1->setEditText(QStringLiteral("240101100000"));
        w->cb_1->click();
    }

    // Double-clicks the line holding `stored`, runs `inside` in the dialog, and returns the
    // note shown at the end.
    QString edit(const QString& stored, const std::function<void(w_new_wx_in2*)>& inside) {
        w->dw_1->setItem(1, QStringLiteral("xljl"), stored);
        QString shown;
        host.onModal([&](QWidget* dialog) {
            auto* d = static_cast<w_new_wx_in2*>(dialog);
            inside(d);
            shown = d->st_1->text();
        });
        doubleClick(w->dw_1, 1);
        return shown;
    }

    QString line() const { return w->dw_1->getItemString(1, QStringLiteral("xljl")); }

    w_new_khsj_xg* w = nullptr;
};

TEST_P(RepairDialog, TypingCountsAgainstTheLimitAndCutsWhatLiesBeyond) {
    const struct {
        QString start;
        QString typed;
        QString note;
        QString kept;
    } cases[] = {
        {hanzi(123), hanzi(1), note(124), hanzi(124)},
        {hanzi(124), hanzi(1), kCutNote, hanzi(124)},
        {hanzi(124), QStringLiteral("a"), kCutNote, hanzi(124)},
        {QString(), QStringLiteral("abcdefghij"), note(5), QStringLiteral("abcdefghij")},
        {QString(), QStringLiteral("a"), note(1), QStringLiteral("a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " after " + std::to_string(c.start.size()));
        QString kept;
        const QString shown = edit(c.start, [&](w_new_wx_in2* d) {
            d->mle_1->moveCursor(QTextCursor::End);
            testsupport::typeText(d->mle_1, c.typed);
            kept = d->mle_1->text();
            d->cb_2->click();
        });
        EXPECT_EQ(shown, c.note);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(line(), c.kept);
        EXPECT_EQ(globals().w_wxjl, c.kept);
    }
}

TEST_P(RepairDialog, DeletingEverythingLeavesTheWholeAllowanceAndAnEmptyText) {
    const QString shown = edit(QStringLiteral("ab"), [](w_new_wx_in2* d) {
        d->mle_1->moveCursor(QTextCursor::End);
        QTest::keyClick(d->mle_1, Qt::Key_Backspace);
        QTest::keyClick(d->mle_1, Qt::Key_Backspace);
        d->cb_2->click();
    });
    EXPECT_EQ(shown, note(0));
    EXPECT_EQ(line(), QString());
}

TEST_P(RepairDialog, ConfirmingUnchangedWritesBackTheOpeningTextCutToTheLimit) {
    QString opened;
    QString firstNote;
    edit(QStringLiteral("风扇"), [&](w_new_wx_in2* d) { d->cb_2->click(); });
    EXPECT_EQ(line(), QStringLiteral("风扇"));
    // The column holds 250 bytes: a stored text of 125 characters opens whole.
    const QString shown = edit(hanzi(125), [&](w_new_wx_in2* d) {
        opened = d->mle_1->text();
        firstNote = d->st_1->text();
        d->cb_2->click();
    });
    EXPECT_EQ(opened, hanzi(125));
    EXPECT_EQ(firstNote, QStringLiteral("修理记录请控制在124个汉字之内，多余的字符将被截掉。"));
    EXPECT_EQ(line(), hanzi(124));
}

TEST_P(RepairDialog, DialogIsCentredAndFixed) {
    edit(QStringLiteral("x"), [](w_new_wx_in2* d) {
        const QSize screen(1024, 768);
        EXPECT_NEAR(d->x() + d->width() / 2, screen.width() / 2, 4);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("维修输入"));
        d->cb_1->click();
    });
    EXPECT_EQ(line(), QStringLiteral("x"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RepairDialog, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
