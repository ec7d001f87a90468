#include "StockQueryTest.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "stockqueries/w_bjd.h"
#include "stockqueries/w_datawindow_print_dialog.h"

namespace {

// The price list of 300 parts, some pages long, opens the dialog with its "打印".
class PrintDialog : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int part = 1; part <= 300; ++part)
            addPart(QStringLiteral("P%1").arg(part, 5, 10, QLatin1Char('0')), QStringLiteral("CPU"),
                    QStringLiteral("CPU"),
                    QStringLiteral("品牌%1").arg(part, 3, 10, QLatin1Char('0')),
                    QStringLiteral("型号"), QStringLiteral("100"), QStringLiteral("80"), 1);
        list = openWindow<w_bjd>();
    }
    platform::DataWindowControl& dw() { return *list->dw_1; }
    w_datawindow_print_dialog* openDialog() {
        list->cb_2->click();
        for (platform::Window* window : platform::Window::openWindows()) {
            if (auto* dialog = qobject_cast<w_datawindow_print_dialog*>(window))
                return dialog;
        }
        ADD_FAILURE() << "no print dialog";
        return nullptr;
    }
    QString setting(const char* path) {
        return dw().describe(QStringLiteral("DataWindow.") + QString::fromLatin1(path));
    }
    void set(const char* path, const QString& value) {
        dw().dataWindow().setProperty(QStringLiteral("DataWindow.") + QString::fromLatin1(path),
                                      value);
    }
    // The page numbers printed on the sheets of the last print.
    QList<int> printedPages() const {
        QList<int> pages;
        static const QRegularExpression footer(QStringLiteral("第 (\\d+)页"));
        for (const QString& sheet : printedSheets(int(host.prints().size()) - 1)) {
            const QRegularExpressionMatch match = footer.match(sheet);
            pages.append(match.hasMatch() ? match.captured(1).toInt() : 0);
        }
        return pages;
    }

    w_bjd* list = nullptr;
};

TEST_P(PrintDialog, ShowsTheListsSettingsAndStartsAtAllPages) {
    set("Print.Copies", QStringLiteral("3"));
    set("Print.Collate", QStringLiteral("yes"));
    set("Print.Filename", QStringLiteral("  /tmp/liste.PRN "));
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"打印窗口");
    EXPECT_EQ(dialog->st_current_printer->text(), u"当前打印机：测试打印机");
    EXPECT_EQ(dialog->em_copies->text(), u"3");
    EXPECT_TRUE(dialog->cbx_collate->isChecked());
    EXPECT_TRUE(dialog->cbx_print_to_file->isChecked());
    EXPECT_EQ(dialog->i_szfilename, u"/tmp/liste.PRN");
    EXPECT_TRUE(dialog->rb_all_pages->isChecked());
    EXPECT_EQ(dialog->ddlb_range_include->text(), u"所选页面");
    EXPECT_TRUE(host.prints().isEmpty());
}

TEST_P(PrintDialog, PrinterSetupShowsThePrinterChosenThere) {
    host.setPrinterName(QStringLiteral("柜台打印机"));
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->st_current_printer->text(), u"当前打印机：柜台打印机");
    host.chooseInPrinterSetup(QStringLiteral("仓库打印机"));
    host.answerPrinterSetup(false);
    dialog->cb_printer_setup->click();
    EXPECT_EQ(dialog->st_current_printer->text(), u"当前打印机：柜台打印机");
    host.chooseInPrinterSetup(QStringLiteral("仓库打印机"));
    dialog->cb_printer_setup->click();
    EXPECT_EQ(host.printerSetups(), 2);
    EXPECT_EQ(dialog->st_current_printer->text(), u"当前打印机：仓库打印机");
}

TEST_P(PrintDialog, UnsetCopiesShowOneAndCollateAnyCaseTicks) {
    for (const char* copies : {"", "0"}) {
        set("Print.Copies", QString::fromLatin1(copies));
        set("Print.Collate", QStringLiteral("YeS"));
        w_datawindow_print_dialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->em_copies->text(), u"1") << copies;
        EXPECT_TRUE(dialog->cbx_collate->isChecked());
        EXPECT_FALSE(dialog->cbx_print_to_file->isChecked());
        dialog->cb_cancel->click();
        testsupport::deleteClosedWindows();
    }
}

TEST_P(PrintDialog, PrintWritesTheChoicesAndPrintsOnceIntoTheFile) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("liste"));
    host.answerFileDialog(file);
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->em_copies->setText(QStringLiteral("2"));
    dialog->cbx_collate->setChecked(false);
    dialog->cbx_print_to_file->click();
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_EQ(host.fileDialogs()[0].title, u"请选择要保存的打印文件");
    dialog->cb_ok->click();
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints()[0].copies, 2);
    EXPECT_FALSE(host.prints()[0].collate);
    EXPECT_EQ(host.prints()[0].outputFile, file + QStringLiteral(".PRN"));
    EXPECT_EQ(setting("Print.Copies"), u"2");
    EXPECT_EQ(setting("Print.Collate"), u"No");
    EXPECT_EQ(setting("Print.Filename"), file + QStringLiteral(".PRN"));
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

struct PageChoice {
    const char* include;
    QList<int> pages;
};

TEST_P(PrintDialog, TypedRangeWithOddOrEvenPages) {
    const QList<PageChoice> choices = {
        {"所选页面", {1, 2, 3, 4, 5}}, {"奇数页", {1, 3, 5}}, {"偶数页", {2, 4}}};
    for (const PageChoice& choice : choices) {
        w_datawindow_print_dialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->rb_pages->click();
        dialog->sle_page_range->setText(QStringLiteral("1-5"));
        dialog->ddlb_range_include->setText(QString::fromUtf8(choice.include));
        dialog->cb_ok->click();
        EXPECT_EQ(printedPages(), choice.pages) << choice.include;
        EXPECT_EQ(setting("Print.Page.Range"), u"1-5");
        testsupport::deleteClosedWindows();
    }
}

TEST_P(PrintDialog, CurrentPagePrintsThePageOfTheCurrentRow) {
    dw().scrollToRow(150);
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->rb_current_page->click();
    dialog->cb_ok->click();
    const QList<int> pages = printedPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_GT(pages[0], 1);
    EXPECT_EQ(setting("Print.Page.Range"), QString::number(pages[0]));
}

// The page choice is not carried over; copies, collation and file are.
TEST_P(PrintDialog, CancelKeepsTheSettingsAndAPrintLeavesThemForTheNextOpening) {
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->em_copies->setText(QStringLiteral("4"));
    dialog->cb_cancel->click();
    EXPECT_EQ(setting("Print.Copies"), u"0");
    testsupport::deleteClosedWindows();

    dialog = openDialog();
    dialog->em_copies->setText(QStringLiteral("2"));
    dialog->cbx_collate->setChecked(true);
    dialog->rb_pages->click();
    dialog->sle_page_range->setText(QStringLiteral("2"));
    dialog->cb_ok->click();
    testsupport::deleteClosedWindows();

    dialog = openDialog();
    EXPECT_EQ(dialog->em_copies->text(), u"2");
    EXPECT_TRUE(dialog->cbx_collate->isChecked());
    EXPECT_TRUE(dialog->rb_all_pages->isChecked());
    EXPECT_TRUE(dialog->sle_page_range->text().isEmpty());
}

TEST_P(PrintDialog, UntickingTheFileEmptiesItAndTickingAsksAfresh) {
    set("Print.Filename", QStringLiteral("/tmp/alt.PRN"));
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->cbx_print_to_file->click();
    EXPECT_TRUE(dialog->i_szfilename.isEmpty());
    dialog->cbx_print_to_file->click();
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_TRUE(host.fileDialogs()[0].directory.isEmpty());
    EXPECT_TRUE(dialog->cbx_print_to_file->isChecked());
}

TEST_P(PrintDialog, PageRangeEditAndItsRadioButtonLeadToEachOther) {
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog);
    dialog->sle_page_range->setFocus();
    EXPECT_TRUE(dialog->rb_pages->isChecked());
    EXPECT_FALSE(dialog->rb_all_pages->isChecked());
    dialog->rb_all_pages->click();
    dialog->em_copies->setFocus();
    dialog->rb_pages->click();
    EXPECT_TRUE(dialog->sle_page_range->hasFocus());
}

// A print the print system refuses leaves the dialog open as it was; the next press prints.
TEST_P(PrintDialog, APrintNotTakenLeavesTheDialogToPrintAgain) {
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->em_copies->setText(QStringLiteral("2"));
    host.refuseNextPrint(QStringLiteral("打印服务没有运行"));
    dialog->cb_ok->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_TRUE(host.messageBoxes()[0].text.contains(u"打印服务没有运行"));
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->em_copies->text(), u"2");
    dialog->cb_ok->click();
    EXPECT_EQ(host.prints().size(), 2);
    EXPECT_TRUE(dialog->isClosed());
}

TEST_P(PrintDialog, PrintToFileChosenInTheSetupIsNamedAsThePrinter) {
    host.setPrintToFile(QStringLiteral("/tmp"));
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->st_current_printer->text(), u"当前打印机：打印到PDF文件");
}

// A print file kept from an earlier print is proposed again before it is overwritten; one
// chosen in this opening is not asked for twice.
TEST_P(PrintDialog, AKeptPrintFileIsNotOverwrittenUnasked) {
    QTemporaryDir folder;
    const QString kept = folder.filePath(QStringLiteral("liste.PRN"));
    set("Print.Filename", kept);
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->cb_ok->click();
    EXPECT_TRUE(host.fileDialogs().isEmpty());
    ASSERT_EQ(host.prints().size(), 1);
    testsupport::deleteClosedWindows();

    dialog = openDialog();
    dialog->cb_ok->click();
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_EQ(host.fileDialogs()[0].directory, kept);
    EXPECT_EQ(host.prints().size(), 1);
    EXPECT_FALSE(dialog->isClosed());

    const QString other = folder.filePath(QStringLiteral("neu"));
    host.answerFileDialog(other);
    dialog->cb_ok->click();
    ASSERT_EQ(host.prints().size(), 2);
    EXPECT_EQ(host.prints()[1].outputFile, other + QStringLiteral(".PRN"));
    testsupport::deleteClosedWindows();

    host.answerFileDialog(kept);
    dialog = openDialog();
    dialog->cbx_print_to_file->click();
    dialog->cbx_print_to_file->click();
    dialog->cb_ok->click();
    EXPECT_EQ(host.fileDialogs().size(), 3);
    EXPECT_EQ(host.prints().size(), 3);
}

TEST_P(PrintDialog, ClosesWhenTheCallerCloses) {
    w_datawindow_print_dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    list->close();
    testsupport::deleteClosedWindows();
    EXPECT_TRUE(dialog->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintDialog, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
