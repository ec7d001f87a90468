#include <gtest/gtest.h>

#include "SettingsTest.h"
#include "platform/ui/CommandButton.h"
#include "settings/w_csh.h"

namespace {

class Initialisation : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        writeIni("[other]\ncsh=1\n");
        fillTables();
        w = openWindow(new w_csh);
    }

    // One row in every table a button empties and in the tables none may touch.
    void fillTables() {
        for (const char* table : {"khb", "jkb", "pjllb", "tjpz"})
            run(QStringLiteral("INSERT INTO %1 (zjh, xgsj) VALUES ('1', '1')")
                    .arg(QString::fromLatin1(table)));
        run(QStringLiteral("INSERT INTO fyzb (zjh) VALUES ('1')"));
        run(QStringLiteral("INSERT INTO wxpgb (wxh) VALUES ('1')"));
        run(QStringLiteral("INSERT INTO pjb (xlh) VALUES ('1')"));
        run(QStringLiteral("INSERT INTO gys (gsmc) VALUES ('1')"));
        run(QStringLiteral("INSERT INTO fkb (zjh) VALUES ('1')"));
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES ('01', '2', 'CPU')"));
        run(QStringLiteral("INSERT INTO csb (bh) VALUES ('1')"));
        run(QStringLiteral("INSERT INTO ppp (pp) VALUES ('1')"));
        run(QStringLiteral("INSERT INTO xxb (bm, xx) VALUES ('3003', '星光')"));
        addOperator(QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("zs123"),
                    QStringLiteral("9"));
    }

    int rows(const QString& table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    w_csh* w = nullptr;
};

struct Clearing {
    platform::CommandButton* w_csh::*button;
    const char* caption;
    const char* table;
    const char* name;
};

const Clearing clearings[] = {
    {&w_csh::cb_1, "清除客户表所有记录", "khb", "客户表"},
    {&w_csh::cb_2, "清除进库表所有记录", "jkb", "进库表"},
    {&w_csh::cb_3, "清除明细表所有记录", "pjllb", "明细表"},
    {&w_csh::cb_8, "清除销售总表所有记录", "fyzb", "销售总表"},
    {&w_csh::cb_9, "清除派工表所有记录", "wxpgb", "维修派工表"},
    {&w_csh::cb_5, "清除配件表所有记录", "pjb", "配件表"},
    {&w_csh::cb_6, "清除推荐配置所有记录", "tjpz", "推荐配置表"},
    {&w_csh::cb_7, "清除供应商所有记录", "gys", "供应商表"},
    {&w_csh::cb_10, "清除预付款表所有记录", "fkb", "预付款表"},
};

TEST_P(Initialisation, EachButtonEmptiesItsOwnTableAtOnceAndMarksTheInitialisationDone) {
    for (const Clearing& clearing : clearings) {
        SCOPED_TRACE(clearing.table);
        writeIni("[other]\ncsh=1\n");
        host.clearMessageBoxes();
        const QString table = QString::fromUtf8(clearing.table);
        QMap<QString, int> others;
        for (const Clearing& other : clearings)
            others.insert(QString::fromUtf8(other.table), rows(QString::fromUtf8(other.table)));
        platform::CommandButton* button = w->*clearing.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(clearing.caption));
        button->click();
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("提示"));
        EXPECT_EQ(host.messageBoxes()[0].text,
                  QString::fromUtf8(clearing.name) + QStringLiteral("清除成功！"));
        EXPECT_EQ(rows(table), 0);
        for (auto other = others.cbegin(); other != others.cend(); ++other) {
            if (other.key() != table) {
                EXPECT_EQ(rows(other.key()), other.value()) << other.key().toStdString();
            }
        }
        EXPECT_EQ(setting(QStringLiteral("csh")), QStringLiteral("0"));
    }
    for (const char* kept : {"lxb", "gzry", "csb", "ppp", "xxb"})
        EXPECT_EQ(rows(QString::fromLatin1(kept)), 1) << kept;
}

TEST_P(Initialisation, AFailedDeleteIsRolledBackAndLeavesTheFlag) {
    run(QStringLiteral("DROP TABLE fkb"));
    w->cb_10->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("预付款表清除失败！"));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::StopSign);
    EXPECT_EQ(setting(QStringLiteral("csh")), QStringLiteral("1"));
    w->cb_1->click();
    EXPECT_EQ(host.messageBoxes().last().text, QStringLiteral("客户表清除成功！"));
}

TEST_P(Initialisation, AnEmptyTableClearsAsSuccessfully) {
    run(QStringLiteral("DELETE FROM gys"));
    w->cb_7->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("供应商表清除成功！"));
    EXPECT_EQ(setting(QStringLiteral("csh")), QStringLiteral("0"));
}

TEST_P(Initialisation, ExitClosesWithoutAsking) {
    w->cb_4->click();
    EXPECT_TRUE(w->isClosed());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(setting(QStringLiteral("csh")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Initialisation, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
