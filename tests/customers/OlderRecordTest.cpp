#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "CustomerShop.h"
#include "customers/w_khxg.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Paths.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "signon/globals.h"
#include "support/db/CommitFailure.h"

namespace {

class OlderRecord : public CustomerShop {
  protected:
    void SetUp() override {
        CustomerShop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousDir = platform::currentDirectory();
        ASSERT_TRUE(platform::setCurrentDirectory(workDir.path()));
        globals().ls_dir = programDir.path();
        writeIni(programDir.path(), "[other]\nbbyj=欢迎再次光临\n");
        writeIni(workDir.path(), "[other]\ndwbz=logo.bmp\n");
        record("0001", "张三", "李四", "3200.50");
        record("0002", "王_五", "李四", "1000.00");
        record("99999999999", "赵六", "钱七", "10.00");
        record("0004", QString(), "孙八", "20.00");
        run(
            QStringLiteral("UPDATE bjb SET cpu1 = 'Intel', cpu3 = 1000.25, cpu4 = 2, "
                           "qtb3 = 30, qtb4 = 3, qtc3 = 5, qtc4 = 1 WHERE bh = '0001'"));
        repair("0001", "张三", "0001");
        repair("0001", "张三", "0002");
        repair("0001", "张三丰", "0003");
        run(QStringLiteral("INSERT INTO lrb (xm, bh, cjj) VALUES ('张三', '0001', 3200.50)"));
        w = new w_khxg;
        w->runOpen();
        w->show();
    }

    void TearDown() override {
        platform::setCurrentDirectory(previousDir);
        CustomerShop::TearDown();
    }

    static void writeIni(const QString& dir, const QByteArray& text) {
        QFile file(QDir(dir).filePath(QStringLiteral("pb.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void record(const QString& bh, const QString& name, const QString& ywy, const char* cjj) {
        run(QStringLiteral("INSERT INTO bjb (bh, name, ywy, cjj) VALUES (?, ?, ?, ?)"),
            {bh, name.isNull() ? QVariant() : QVariant(name), ywy, QString::fromLatin1(cjj)});
    }

    void repair(const QString& bh, const QString& xm, const QString& wxxh) {
        run(QStringLiteral("INSERT INTO wxb (bh, xm, wxrq, wxxh) VALUES (?, ?, '2003/01/01', ?)"),
            {bh, xm, wxxh});
    }

    QStringList search(platform::RadioButton* by, const QString& text) {
        by->setChecked(true);
        w->sle_1->setText(text);
        w->cb_1->click();
        QStringList found;
        for (int row = 1; row <= w->dw_1->rowCount(); ++row)
            found << w->dw_1->getItemString(row, QStringLiteral("bh"));
        found.sort();
        return found;
    }

    QString sheet(const char* object) const {
        return w->dw_1->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
    }

    QStringList column(const char* sql) {
        QStringList values;
        for (const QVariantList& row : rows(QString::fromLatin1(sql)))
            values << row.value(0).toString();
        values.sort();
        return values;
    }

    QTemporaryDir programDir;
    QTemporaryDir workDir;
    QString previousDir;
    w_khxg* w = nullptr;
};

TEST_P(OlderRecord, SearchMatchesThePatternInTheChosenFieldAndTheElevenNinesInTheOthers) {
    const struct {
        int by;  // 1 number, 2 customer, 3 salesman
        QString text;
        QStringList found;
    } cases[] = {
        {1, QString(), {"0001", "0002", "0004", "99999999999"}},
        {2, QStringLiteral("  "), {"0001", "0002", "99999999999"}},
        {2, QStringLiteral("王_"), {"0002", "99999999999"}},
        {2, QStringLiteral("张_"), {"0001", "99999999999"}},
        {2, QStringLiteral("张__"), {"99999999999"}},
        {3, QStringLiteral("李"), {"0001", "0002", "99999999999"}},
        {1, QStringLiteral("0%4"), {"0004"}},
        {2, QStringLiteral("六"), {"99999999999"}},
    };
    platform::RadioButton* buttons[] = {w->rb_1, w->rb_2, w->rb_3};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.by) + " " + c.text.toStdString());
        host.clearMessageBoxes();
        EXPECT_EQ(search(buttons[c.by - 1], c.text), c.found);
        EXPECT_TRUE(host.messageBoxes().isEmpty());
    }
    search(w->rb_1, QStringLiteral(" 0%4 "));
    EXPECT_EQ(globals().zjh, QStringLiteral("%0%4%"));
    enter(w->sle_1, QStringLiteral("0002"));
    ASSERT_EQ(w->dw_1->rowCount(), 1) << "Enter in the search text searches";
    search(w->rb_2, QStringLiteral("x"));
    EXPECT_EQ(globals().zjh, QStringLiteral("99999999999"));
}

TEST_P(OlderRecord, SearchSetsTitleRemarkLogoAndTheCapitalsOfTheFirstRecord) {
    search(w->rb_1, QStringLiteral("0001"));
    EXPECT_EQ(sheet("t_1"), QStringLiteral("星光电脑装机配置表"));
    EXPECT_EQ(sheet("t_2"), QStringLiteral("欢迎再次光临"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("p_1.Filename")), QStringLiteral("logo.bmp"));
    EXPECT_EQ(sheet("t_11"), QStringLiteral("叁仟贰佰圆伍角整"));
    for (platform::CommandButton* button : {w->cb_2, w->cb_3, w->cb_5})
        EXPECT_TRUE(button->isEnabled());
    shoot(w, "older");

    globals().dwmc = QString();
    search(w->rb_1, QStringLiteral("无此人"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("无任何客户记录!")});
    EXPECT_EQ(sheet("t_1"), QStringLiteral("装机配置表"));
    EXPECT_EQ(sheet("t_11"), QStringLiteral("叁仟贰佰圆伍角整"));
    for (platform::CommandButton* button : {w->cb_2, w->cb_3, w->cb_5})
        EXPECT_FALSE(button->isEnabled());
}

TEST_P(OlderRecord, TotalCountsEverySlotAndTheLastTwoOthersTakeOnlyTheirWarranty) {
    search(w->rb_1, QStringLiteral("0001"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_1")).toString(),
              QStringLiteral("2000.50"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, QStringLiteral("compute_18")).toString(),
              QStringLiteral("2095.50"));
    for (const char* slot : {"qtb", "qtc"}) {
        const auto tabOrder = [this, slot](const char* part) {
            return w->dw_1->describe(QString::fromLatin1(slot) + QLatin1String(part) +
                                     QStringLiteral(".TabSequence"));
        };
        for (const char* part : {"1", "2", "3", "4"})
            EXPECT_EQ(tabOrder(part), QStringLiteral("0")) << slot << part;
        EXPECT_NE(tabOrder("5"), QStringLiteral("0")) << slot;
    }
}

TEST_P(OlderRecord, ChangedDealAmountShowsInCapitalsWhenAnotherFieldTakesTheFocus) {
    search(w->rb_1, QStringLiteral("0001"));
    w->dw_1->setColumn(QStringLiteral("cjj"));
    w->dw_1->setText(QStringLiteral("88"));
    w->dw_1->setColumn(QStringLiteral("name"));
    EXPECT_EQ(sheet("t_11"), QStringLiteral("捌拾捌圆整"));
}

TEST_P(OlderRecord, DeletionRemovesTheRecordItsRepairsUnderItsNameAndItsProfitRows) {
    search(w->rb_1, QStringLiteral("0001"));
    host.answer(1);
    w->cb_5->click();
    ASSERT_GE(host.messageBoxes().size(), 1);
    const testsupport::MessageBoxCall& question = host.messageBoxes()[0];
    EXPECT_EQ(question.title, QStringLiteral("删除！"));
    EXPECT_EQ(question.text,
              QStringLiteral("确实删除装机号为0001姓名为张三的装机记录和维修记录吗?"));
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(messageTexts().mid(1), (QStringList{QStringLiteral("无任何客户记录!"),
                                                  QStringLiteral("客户记录删除成功！")}));
    EXPECT_EQ(column("SELECT bh FROM bjb"), (QStringList{"0002", "0004", "99999999999"}));
    EXPECT_EQ(column("SELECT xm FROM wxb"), QStringList{QStringLiteral("张三丰")});
    EXPECT_TRUE(column("SELECT bh FROM lrb").isEmpty());
}

TEST_P(OlderRecord, DeletionWhoseCommitFailsKeepsEverything) {
    search(w->rb_1, QStringLiteral("0001"));
    host.answer(1);
    testsupport::failNextCommit(globals().sqlca);
    w->cb_5->click();
    EXPECT_EQ(messageTexts().last(), QStringLiteral("客户记录删除失败！"));
    EXPECT_FALSE(messageTexts().contains(QStringLiteral("客户记录删除成功！")));
    EXPECT_FALSE(globals().sqlca.inTransaction());
    EXPECT_EQ(column("SELECT bh FROM bjb"), (QStringList{"0001", "0002", "0004", "99999999999"}));
}

TEST_P(OlderRecord, DeclinedDeletionKeepsEverything) {
    search(w->rb_1, QStringLiteral("0001"));
    host.answer(2);
    w->cb_5->click();
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(column("SELECT bh FROM bjb").size(), 4);
    EXPECT_EQ(column("SELECT xm FROM wxb").size(), 3);
}

// A record without repair or profit rows is deleted as well: finding nothing to delete is no
// failure.
TEST_P(OlderRecord, RecordWithoutRepairsOrProfitRowsIsDeleted) {
    search(w->rb_1, QStringLiteral("0002"));
    host.answer(1);
    w->cb_5->click();
    EXPECT_EQ(messageTexts().last(), QStringLiteral("客户记录删除成功！"));
    EXPECT_FALSE(column("SELECT bh FROM bjb").contains(QStringLiteral("0002")));
}

TEST_P(OlderRecord, FailedDeletionStepUndoesTheEarlierOnes) {
    search(w->rb_1, QStringLiteral("0001"));
    run(QStringLiteral("DROP TABLE lrb"));
    host.answer(1);
    w->cb_5->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("利润表删除失败！"));
    EXPECT_EQ(host.messageBoxes()[1].icon, platform::Icon::StopSign);
    EXPECT_EQ(column("SELECT bh FROM bjb").size(), 4);
    EXPECT_EQ(column("SELECT xm FROM wxb").size(), 3);
}

TEST_P(OlderRecord, DeletionLooksForTheNumberAndNameAsTheSheetShowsThem) {
    search(w->rb_1, QString());
    const int row =
        w->dw_1->dataWindow().find(QStringLiteral("bh = '0002'"), 1, w->dw_1->rowCount());
    ASSERT_GT(row, 0);
    w->dw_1->scrollToRow(row);
    w->dw_1->setItem(row, QStringLiteral("bh"), QStringLiteral("0001"));
    w->dw_1->setItem(row, QStringLiteral("name"), QStringLiteral("张三"));
    host.answer(1);
    w->cb_5->click();
    EXPECT_EQ(messageTexts().last(), QStringLiteral("客户记录删除成功！"));
    EXPECT_EQ(column("SELECT bh FROM bjb"), (QStringList{"0002", "0004", "99999999999"}));
    EXPECT_EQ(column("SELECT xm FROM wxb"), QStringList{QStringLiteral("张三丰")});
}

// An edited name that no stored record has deletes nothing, not even the repair rows under it.
TEST_P(OlderRecord, DeletionOfARecordNotStoredUnderTheShownNameDeletesNothing) {
    search(w->rb_1, QStringLiteral("0001"));
    w->dw_1->setItem(1, QStringLiteral("name"), QStringLiteral("张三丰"));
    host.answer(1);
    w->cb_5->click();
    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].text, QStringLiteral("客户记录删除失败！"));
    EXPECT_EQ(host.messageBoxes()[1].icon, platform::Icon::StopSign);
    EXPECT_EQ(column("SELECT bh FROM bjb").size(), 4);
    EXPECT_EQ(column("SELECT xm FROM wxb").size(), 3);
    EXPECT_EQ(column("SELECT bh FROM lrb").size(), 1);
}

TEST_P(OlderRecord, SaveWritesEditsAndADuplicateNumberIsRefusedKeepingTheEdits) {
    search(w->rb_1, QString());
    w->dw_1->setItem(1, QStringLiteral("dz"), QStringLiteral("新地址"));
    w->cb_2->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("数据保存成功!")});
    const QString bh = w->dw_1->getItemString(1, QStringLiteral("bh"));
    EXPECT_EQ(rows(QStringLiteral("SELECT dz FROM bjb WHERE bh = ?"), {bh})[0][0].toString(),
              QStringLiteral("新地址"));

    const QString taken = w->dw_1->getItemString(2, QStringLiteral("bh"));
    w->dw_1->setItem(1, QStringLiteral("bh"), taken);
    host.clearMessageBoxes();
    w->cb_2->click();
    ASSERT_FALSE(host.messageBoxes().isEmpty());
    EXPECT_EQ(host.messageBoxes().last().text, QStringLiteral("数据保存出错,请查明是否主键重复!"));
    EXPECT_EQ(host.messageBoxes().last().icon, platform::Icon::StopSign);
    EXPECT_FALSE(globals().sqlca.inTransaction());
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("bh")), taken);
    EXPECT_EQ(w->dw_1->modifiedCount(), 1);
}

TEST_P(OlderRecord, LeavingWithUnsavedChangesAsksOnTheButtonAndAgainOnTheClose) {
    search(w->rb_1, QStringLiteral("0001"));
    w->dw_1->setItem(1, QStringLiteral("th"), QStringLiteral("自提"));
    host.answer(2);
    host.answer(3);
    w->cb_4->click();
    EXPECT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("数据未保存！是否存盘?"));
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("退出"));
    EXPECT_EQ(host.messageBoxes()[0].defaultButton, 1);
    EXPECT_FALSE(w->isClosed());

    host.clearMessageBoxes();
    host.answer(2);
    host.answer(2);
    w->cb_4->click();
    EXPECT_EQ(host.messageBoxes().size(), 2);
    EXPECT_TRUE(w->isClosed());
    EXPECT_TRUE(
        rows(QStringLiteral("SELECT th FROM bjb WHERE bh = '0001'"))[0][0].toString().isEmpty());
}

TEST_P(OlderRecord, SavingOnLeaveClosesOnlyWhenTheSaveSucceeds) {
    search(w->rb_1, QString());
    w->dw_1->setItem(1, QStringLiteral("bh"), w->dw_1->getItemString(2, QStringLiteral("bh")));
    host.answer(1);
    w->close();
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(messageTexts().last(), QStringLiteral("数据保存出错,请查明是否主键重复!"));

    w->dw_1->setItem(1, QStringLiteral("bh"), QStringLiteral("0009"));
    host.clearMessageBoxes();
    host.answer(1);
    w->close();
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(messageTexts().last(), QStringLiteral("数据保存成功!"));
    EXPECT_TRUE(column("SELECT bh FROM bjb").contains(QStringLiteral("0009")));
}

TEST_P(OlderRecord, PrintsOneSheetPerRecordFound) {
    search(w->rb_3, QStringLiteral("李四"));
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    w->cb_3->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].pageCount, 3);
    keepPrint("older");
}

INSTANTIATE_TEST_SUITE_P(Engines, OlderRecord, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
