#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "GbkLookalikes.h"
#include "SettingsTest.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SingleLineEdit.h"
#include "settings/w_footer.h"

using testsupport::gbk;

namespace {

const QString defaultFooter = QStringLiteral("公司地址：                  维修电话：");

using PrintoutSettings = SettingsTest;

TEST_P(PrintoutSettings, WithoutAFileShowsTheDefaultsAndWritesAllNineKeys) {
    auto* w = openWindow(new w_footer);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("系统设置"));
    EXPECT_EQ(w->sle_0->text(), defaultFooter);
    for (platform::SingleLineEdit* line : {w->sle_1, w->sle_2, w->sle_3, w->sle_4, w->sle_5})
        EXPECT_EQ(line->text(), QString());
    EXPECT_FALSE(w->cbx_1->isChecked());
    EXPECT_EQ(w->em_1->text(), QStringLiteral("6"));
    EXPECT_EQ(w->sle_6->text(), QString());
    EXPECT_FALSE(w->p_1->hasPicture());

    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("恭喜"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("设置成功！"));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Information);
    EXPECT_EQ(setting(QStringLiteral("footer")), defaultFooter);
    for (const char* key : {"footer1", "footer2", "footer3", "footer4", "footer5", "dwbz"})
        EXPECT_EQ(setting(QString::fromLatin1(key)), QString()) << key;
    EXPECT_EQ(setting(QStringLiteral("smsz")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("sl")), QStringLiteral("6"));
    EXPECT_FALSE(w->isClosed());
}

TEST_P(PrintoutSettings, OnlyExactlyOneTicksTheNotesAndAnythingElseIsSavedAsZero) {
    for (const char* stored : {"1", "yes", "", "2", "01"}) {
        SCOPED_TRACE(stored);
        writeIni(QByteArray("[other]\nsmsz=") + stored + "\ncsh=1\n");
        auto* w = openWindow(new w_footer);
        const bool on = QByteArray(stored) == "1";
        EXPECT_EQ(w->cbx_1->isChecked(), on);
        w->cb_1->click();
        EXPECT_EQ(setting(QStringLiteral("smsz")), on ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(setting(QStringLiteral("csh")), QStringLiteral("1"));
        w->close();
    }
}

TEST_P(PrintoutSettings, SavedTextsLoseOuterBlanksOnlyAndShowAtTheNextOpening) {
    auto* w = openWindow(new w_footer);
    w->sle_0->setText(QStringLiteral("  地址：北京    电话：123  "));
    w->sle_3->setText(QStringLiteral("  三年保修  "));
    w->cbx_1->setChecked(true);
    w->em_1->setText(QStringLiteral("13.5"));
    w->sle_6->setText(QStringLiteral(" /shop/logo.bmp "));
    w->cb_1->click();
    w->close();
    EXPECT_EQ(setting(QStringLiteral("footer")), QStringLiteral("地址：北京    电话：123"));
    EXPECT_EQ(setting(QStringLiteral("footer3")), QStringLiteral("三年保修"));
    EXPECT_EQ(setting(QStringLiteral("smsz")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("dwbz")), QStringLiteral("/shop/logo.bmp"));

    auto* again = openWindow(new w_footer);
    EXPECT_EQ(again->sle_0->text(), QStringLiteral("地址：北京    电话：123"));
    EXPECT_EQ(again->sle_3->text(), QStringLiteral("三年保修"));
    EXPECT_TRUE(again->cbx_1->isChecked());
    EXPECT_EQ(again->em_1->text(), setting(QStringLiteral("sl")));
    EXPECT_EQ(again->p_1->pictureName(), QStringLiteral("/shop/logo.bmp"));
}

TEST_P(PrintoutSettings, AChosenLogoShowsButIsStoredOnlyByConfirming) {
    QDir(programDir.path()).mkdir(QStringLiteral("pictures"));
    const QString logo = programDir.filePath(QStringLiteral("pictures/logo.bmp"));
    QImage picture(48, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(logo));
    writeIni("[other]\ndwbz=/old/logo.bmp\n");
    auto* w = openWindow(new w_footer);

    w->cb_3->click();
    EXPECT_EQ(w->sle_6->text(), QStringLiteral("/old/logo.bmp"));
    host.answerFileDialog(logo);
    QDir::setCurrent(programDir.filePath(QStringLiteral("pictures")));
    w->cb_3->click();
    ASSERT_EQ(host.fileDialogs().size(), 2);
    EXPECT_EQ(host.fileDialogs()[1].title, QStringLiteral("请选择单位标志图片文件"));
    EXPECT_EQ(w->sle_6->text(), logo);
    EXPECT_TRUE(w->p_1->hasPicture());
    EXPECT_EQ(QDir::currentPath(), QDir(programDir.path()).canonicalPath());
    EXPECT_TRUE(host.messageBoxes().isEmpty());

    w->cb_2->click();
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(setting(QStringLiteral("dwbz")), QStringLiteral("/old/logo.bmp"));
}

// A rate is a number from 0 to 100; any other is refused where it is typed and nothing of the
// window is saved.
TEST_P(PrintoutSettings, TaxRateOutsideZeroToHundredIsRefusedAndNothingSaved) {
    const struct {
        const char* typed;
        bool saved;
    } rates[] = {{"-15", false}, {"-0.01", false}, {"", false}, {"0", true}, {"99.99", true}};
    for (const auto& rate : rates) {
        writeIni("[other]\nsl=6\nfooter=旧地址\n");
        auto* w = openWindow(new w_footer);
        w->sle_0->setText(QStringLiteral("新地址"));
        w->em_1->setText(QString::fromLatin1(rate.typed));
        ASSERT_EQ(w->em_1->text(), QString::fromLatin1(rate.typed));
        host.clearMessageBoxes();
        w->cb_1->click();
        ASSERT_EQ(host.messageBoxes().size(), 1) << rate.typed;
        EXPECT_EQ(host.messageBoxes()[0].text, rate.saved
                                                   ? QStringLiteral("设置成功！")
                                                   : QStringLiteral("税率必须是0到100之间的数字！"))
            << rate.typed;
        EXPECT_EQ(setting(QStringLiteral("sl")),
                  rate.saved ? QString::fromLatin1(rate.typed) : QStringLiteral("6"));
        EXPECT_EQ(setting(QStringLiteral("footer")),
                  rate.saved ? QStringLiteral("新地址") : QStringLiteral("旧地址"));
        w->close();
    }
}

// pb.ini cannot be written where a folder takes its name.
TEST_P(PrintoutSettings, AFailedWriteIsReportedAndTheFieldsStay) {
    ASSERT_TRUE(QDir(programDir.path()).mkdir(QStringLiteral("pb.ini")));
    auto* w = openWindow(new w_footer);
    w->sle_1->setText(QStringLiteral("保修一年"));
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("设置失败！"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("保修一年"));
}

QByteArray iniBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// pb.ini's values are GBK text, whether the dialog makes the file, adds to one of ASCII only or
// to one in GBK, whose other lines keep their bytes.
TEST_P(PrintoutSettings, ChineseValuesAreWrittenInGbk) {
    const QByteArray comment = gbk(QStringLiteral("; 魏巍电脑\r\n"));
    for (const QByteArray& before :
         {QByteArray(), QByteArray("[other]\r\ncsh=1\r\n"), comment + "[other]\r\ncsh=1\r\n"}) {
        SCOPED_TRACE(before.toHex().toStdString());
        QFile::remove(iniPath());
        if (!before.isEmpty())
            writeIni(before);
        auto* w = openWindow(new w_footer);
        w->sle_0->setText(QStringLiteral("魏巍电脑 地址：北京"));
        w->sle_1->setText(QStringLiteral("原装正品 三年保修"));
        w->cb_1->click();
        EXPECT_EQ(host.messageBoxes().last().text, QStringLiteral("设置成功！"));
        const QByteArray bytes = iniBytes(iniPath());
        EXPECT_TRUE(bytes.startsWith(before));
        EXPECT_TRUE(bytes.contains("footer=" + gbk(QStringLiteral("魏巍电脑 地址：北京"))));
        EXPECT_TRUE(bytes.contains("footer1=" + gbk(QStringLiteral("原装正品 三年保修"))));
        EXPECT_EQ(setting(QStringLiteral("footer")), QStringLiteral("魏巍电脑 地址：北京"));
        w->close();
    }
}

TEST_P(PrintoutSettings, AValueGbkCannotHoldIsRefusedAndNothingIsWritten) {
    const QByteArray before = gbk(QStringLiteral("[other]\r\nfooter=公司地址：\r\ncsh=1\r\n"));
    writeIni(before);
    auto* w = openWindow(new w_footer);
    w->sle_0->setText(QStringLiteral("魏巍电脑"));
    w->sle_2->setText(QStringLiteral("保修 \U0001F600"));
    w->cb_1->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("设置失败！保修说明第2行中有不能保存的字符，设置未改动。"));
    EXPECT_EQ(iniBytes(iniPath()).toHex(), before.toHex());
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("保修 \U0001F600"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintoutSettings, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
