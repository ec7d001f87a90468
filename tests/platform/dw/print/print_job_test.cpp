#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ReportRows.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/print/PrintJob.h"
#include "platform/dw/print/PrintSettings.h"
#include "support/host/ScopedTestHost.h"

using namespace platform;

namespace {

struct SelectionCase {
    const char* name;
    QString range;
    int include;
    QList<int> expected;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class PageSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PageSelection, OfAFivePageReport) {
    PrintSettings settings;
    settings.pageRange = GetParam().range;
    settings.rangeInclude = GetParam().include;
    EXPECT_EQ(settings.selectPages(5), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PageSelection,
    ::testing::Values(SelectionCase{"every_page", "", 0, {1, 2, 3, 4, 5}},
                      SelectionCase{"pages_and_a_range", "1-3,5", 0, {1, 2, 3, 5}},
                      SelectionCase{"range_beyond_the_report", "4-9", 0, {4, 5}},
                      SelectionCase{"the_current_page", "3", 0, {3}},
                      SelectionCase{"blanks_around_parts", " 1 - 2 , 4 ", 0, {1, 2, 4}},
                      SelectionCase{"each_page_once_ascending", "5,1-2,2", 0, {1, 2, 5}},
                      SelectionCase{"unreadable_part_skipped", "2-x,4", 0, {4}},
                      SelectionCase{"reversed_range_is_nothing", "5-3", 0, {}},
                      SelectionCase{"no_page_of_the_report", "9", 0, {}},
                      SelectionCase{"even_pages", "", 1, {2, 4}},
                      SelectionCase{"odd_pages", "", 2, {1, 3, 5}},
                      SelectionCase{"odd_pages_of_a_range", "2-5", 2, {3, 5}},
                      SelectionCase{"even_pages_of_a_list", "1-3,5", 1, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text of each sheet of a PDF, by poppler's pdftotext.
QStringList sheetTexts(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + process.readAllStandardError()};
    QStringList sheets = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    return sheets;
}

// The page numbers the footers of the sheets show. Some characters come back from the PDF as
// look-alike radicals (页 as U+2EDA), so the footer is matched around them.
QList<int> footerPages(const QString& pdf) {
    static const QRegularExpression footer(QStringLiteral("第 (\\d+).，共 (\\d+)"));
    QList<int> pages;
    for (const QString& sheet : sheetTexts(pdf)) {
        const QRegularExpressionMatch match = footer.match(sheet);
        pages.append(match.hasMatch() ? match.captured(1).toInt() : -1);
    }
    return pages;
}

// 226 rows of 20 px: 49 to an A4 page, five pages.
class GridPrint : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sheet.setDataObject("dw_print_grid"), 1);
        for (int i = 1; i <= 226; ++i)
            addRow(sheet, {QString::number(100000 + i), QStringLiteral("配件%1").arg(i), "I",
                           "12.50", i % 7 - 3, "1"});
    }

    testsupport::ScopedTestHost host;
    DataWindow sheet;
    QTemporaryDir folder;
};

TEST_F(GridPrint, PrintsTheChosenPagesAndCopiesOnTheRecordedOutput) {
    ASSERT_EQ(sheet.modify("DataWindow.Print.Copies='2' DataWindow.Print.Collate='No' "
                           "DataWindow.Print.Page.Range='1-3,5' "
                           "DataWindow.Print.Page.RangeInclude=2"),
              "");
    ASSERT_EQ(PrintJob(sheet).print(), 1);
    ASSERT_EQ(host.prints().size(), 1);
    const testsupport::PrintCall& call = host.prints().first();
    EXPECT_EQ(call.copies, 2);
    EXPECT_FALSE(call.collate);
    EXPECT_EQ(call.pageCount, 6);
    EXPECT_EQ(call.documentName, "dw_print_grid");
    EXPECT_EQ(call.paperMm.toSize(), QSize(210, 297));
    EXPECT_EQ(footerPages(call.pdfFile), (QList<int>{1, 1, 3, 3, 5, 5}));
}

TEST_F(GridPrint, CollatedCopiesRepeatTheWholeRun) {
    ASSERT_EQ(sheet.modify("DataWindow.Print.Copies=2 DataWindow.Print.Collate=Yes "
                           "DataWindow.Print.Page.Range='4-5'"),
              "");
    const PrintJob job(sheet);
    EXPECT_EQ(job.sheets(), (QList<int>{4, 5, 4, 5}));
    ASSERT_EQ(PrintJob(sheet).print(), 1);
    EXPECT_EQ(footerPages(host.prints().first().pdfFile), (QList<int>{4, 5, 4, 5}));
}

TEST_F(GridPrint, PropertiesStayOnTheDataWindowForTheNextPrint) {
    ASSERT_EQ(sheet.modify("DataWindow.Print.Page.Range='2' DataWindow.Print.Copies=3"), "");
    ASSERT_EQ(PrintJob(sheet).print(), 1);
    ASSERT_EQ(PrintJob(sheet).print(), 1);
    ASSERT_EQ(host.prints().size(), 2);
    EXPECT_EQ(footerPages(host.prints()[1].pdfFile), (QList<int>{2, 2, 2}));
    EXPECT_EQ(sheet.describe("DataWindow.Print.Copies"), "3");
}

TEST_F(GridPrint, PrintToFileWritesTheNamedFile) {
    const QString file = folder.filePath("清单.PRN");
    ASSERT_EQ(sheet.setProperty("DataWindow.Print.Filename", "  " + file + " "), 1);
    ASSERT_EQ(PrintJob(sheet).print(), 1);
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints().first().outputFile, file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    EXPECT_EQ(footerPages(file), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(GridPrint, WithoutAPrinterTheSheetsGoIntoThePdfFileChosen) {
    host.setPrinterName(QString());
    host.answer(1);
    host.answerFileDialog(folder.filePath("报价单"));

    ASSERT_EQ(PrintJob(sheet).print(), 1);

    ASSERT_EQ(host.messageBoxes().size(), 1);
    const testsupport::MessageBoxCall& box = host.messageBoxes().first();
    EXPECT_TRUE(box.text.contains("没有设置打印机")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("PDF")) << box.text.toStdString();
    EXPECT_EQ(box.buttons, Buttons::YesNo);
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_TRUE(host.fileDialogs().first().filter.contains("*.pdf"));
    ASSERT_EQ(host.prints().size(), 1);
    EXPECT_EQ(host.prints().first().outputFile, folder.filePath("报价单.pdf"));
    EXPECT_EQ(footerPages(folder.filePath("报价单.pdf")), (QList<int>{1, 2, 3, 4, 5}));
}

// No, or a cancelled file dialog, prints nothing and says no more.
TEST_F(GridPrint, WithoutAPrinterDecliningThePdfFilePrintsNothing) {
    host.setPrinterName(QString());
    host.answer(2);
    EXPECT_EQ(PrintJob(sheet).print(), -1);
    host.answer(1);
    EXPECT_EQ(PrintJob(sheet).print(), -1);

    EXPECT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.fileDialogs().size(), 1);
    EXPECT_TRUE(host.prints().isEmpty());
}

TEST_F(GridPrint, WithAPrinterNothingIsAsked) {
    ASSERT_EQ(PrintJob(sheet).print(), 1);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_TRUE(host.fileDialogs().isEmpty());
    EXPECT_TRUE(host.prints().first().outputFile.isEmpty());
}

// The job is named by Print.DocumentName, else by the window's title, else by the object.
TEST_F(GridPrint, TheJobIsNamedByItsDocumentNameOrTheWindowsTitle) {
    struct Case {
        QString documentName;
        QString title;
        QString expected;
    };
    const Case cases[] = {
        {"", "", "dw_print_grid"},
        {"", " 电脑配件报价 240101080000 ", "电脑配件报价 240101080000"},
        {"库存盘点表", "库存查询", "库存盘点表"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(sheet.setProperty("DataWindow.Print.DocumentName", c.documentName), 1);
        ASSERT_EQ(PrintJob(sheet, c.title).print(), 1);
        EXPECT_EQ(host.prints().last().documentName, c.expected);
    }
}

// A print the Host could not hand to the print system is reported with the system's reason;
// the next print goes out as usual.
TEST_F(GridPrint, APrintNotTakenSaysWhy) {
    host.refuseNextPrint("打印机“柜台”现在不接受打印任务（Destination is not accepting jobs.）");
    EXPECT_EQ(PrintJob(sheet, "价格表").print(), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    const testsupport::MessageBoxCall& box = host.messageBoxes().first();
    EXPECT_EQ(box.title, "打印");
    EXPECT_EQ(box.icon, Icon::StopSign);
    EXPECT_EQ(box.text,
              "“价格表”没有打印：打印机“柜台”现在不接受打印任务（Destination is not accepting "
              "jobs.）");
    EXPECT_EQ(PrintJob(sheet, "价格表").print(), 1);
    EXPECT_EQ(host.messageBoxes().size(), 1);
}

// With a file chosen in the printer setup, every print asks for its own file, proposing a new
// name in that folder; a cancelled dialog prints nothing.
TEST_F(GridPrint, PrintToFileFromTheSetupAsksForEachPrintsFile) {
    host.setPrintToFile(folder.path());
    EXPECT_EQ(host.printerName(), "打印到PDF文件");
    host.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    host.answerFileDialog(folder.filePath("第一份"));
    ASSERT_EQ(PrintJob(sheet, "报价单 2403").print(), 1);
    host.advanceClock(61000);
    host.answerFileDialog(folder.filePath("第二份.pdf"));
    ASSERT_EQ(PrintJob(sheet, "报价单 2403").print(), 1);
    EXPECT_EQ(PrintJob(sheet, "报价单 2403").print(), -1);

    ASSERT_EQ(host.fileDialogs().size(), 3);
    EXPECT_EQ(host.fileDialogs()[0].directory,
              folder.filePath("报价单 2403 2024-03-05 140709.pdf"));
    EXPECT_EQ(host.fileDialogs()[1].directory,
              folder.filePath("报价单 2403 2024-03-05 140810.pdf"));
    ASSERT_EQ(host.prints().size(), 2);
    EXPECT_EQ(host.prints()[0].outputFile, folder.filePath("第一份.pdf"));
    EXPECT_EQ(host.prints()[1].outputFile, folder.filePath("第二份.pdf"));
    EXPECT_EQ(footerPages(folder.filePath("第一份.pdf")), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

// A title with characters no file name holds still proposes a file in the folder.
TEST_F(GridPrint, TheProposedFileNameHoldsNoPathCharacters) {
    host.setPrintToFile(folder.path());
    EXPECT_EQ(PrintJob(sheet, "进货/付款 a:b").print(), -1);
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_EQ(host.fileDialogs()[0].directory,
              folder.filePath("进货-付款 a-b 2024-01-01 080000.pdf"));
}

// Pages past the end and a range that names no page print nothing, and the operator is told.
TEST_F(GridPrint, ARangeWithoutAPageOfTheReportPrintsNothingAndSaysSo) {
    for (const char* range : {"8-9", "abc"}) {
        SCOPED_TRACE(range);
        host.clearMessageBoxes();
        ASSERT_EQ(sheet.setProperty("DataWindow.Print.Page.Range", range), 1);
        EXPECT_EQ(PrintJob(sheet).print(), -1);
        EXPECT_TRUE(host.prints().isEmpty());
        ASSERT_EQ(host.messageBoxes().size(), 1);
        EXPECT_EQ(host.messageBoxes().first().title, "打印");
        EXPECT_EQ(host.messageBoxes().first().text,
                  "所选页码中没有可打印的页（本表共5页），没有打印。");
    }
}

TEST_F(GridPrint, EverySheetCarriesTheHeaderAndItsRows) {
    ASSERT_EQ(PrintJob(sheet).print(), 1);
    const QStringList sheets = sheetTexts(host.prints().first().pdfFile);
    ASSERT_EQ(sheets.size(), 5);
    for (const QString& text : sheets)
        EXPECT_TRUE(text.contains("配件名称") && text.contains("单价")) << text.toStdString();
    EXPECT_TRUE(sheets[0].contains("配件49 ")) << sheets[0].toStdString();
    EXPECT_FALSE(sheets[0].contains("配件50 "));
    EXPECT_TRUE(sheets[1].contains("配件50 "));
    EXPECT_TRUE(sheets[4].contains("合计"));
}

struct SettingsCase {
    const char* name;
    QString copies;
    QString collate;
    int expectedCopies;
    bool expectedCollate;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintProperties : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PrintProperties, AreReadAsTheDialogWritesThem) {
    DataWindow sheet;
    ASSERT_EQ(sheet.setDataObject("dw_print_grid"), 1);
    ASSERT_EQ(sheet.setProperty("DataWindow.Print.Copies", GetParam().copies), 1);
    ASSERT_EQ(sheet.setProperty("DataWindow.Print.Collate", GetParam().collate), 1);
    const PrintSettings settings = PrintSettings::of(sheet);
    EXPECT_EQ(settings.copies, GetParam().expectedCopies);
    EXPECT_EQ(settings.collate, GetParam().expectedCollate);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrintProperties,
    ::testing::Values(SettingsCase{"empty_copies_is_one", "", "Yes", 1, true},
                      SettingsCase{"zero_copies_is_one", "0", "YES", 1, true},
                      SettingsCase{"three_copies", "3", "No", 3, false},
                      SettingsCase{"text_copies_is_one", "abc", "no", 1, false},
                      SettingsCase{"negative_copies_is_one", "-2", "yes", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
