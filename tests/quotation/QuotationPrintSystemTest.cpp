#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "QuotationWindow.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/SingleLineEdit.h"
#include "quotation/w_new_zjbj.h"
#include "support/cups/PrintScheduler.h"
#include "support/window/PrintedText.h"

using testsupport::PrintScheduler;

namespace {

const QString queue = QStringLiteral("pdf");

// The quotation printed through the real print path: the program's Qt host on a CUPS
// scheduler of the test's own, whose default printer is a cups-pdf queue.
class QuotationOnThePrintSystem : public QuotationWindow {
  protected:
    void SetUp() override {
        QuotationWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scheduler = std::make_unique<PrintScheduler>();
        if (!scheduler->unavailableReason().isEmpty())
            GTEST_SKIP() << "no CUPS scheduler: " << scheduler->unavailableReason().toStdString();
        host.printThrough(&qtHost);
        openWindow();
        chooseCategory(QStringLiteral("CPU"));
        addPart(1);
    }
    void TearDown() override {
        host.printThrough(nullptr);
        QuotationWindow::TearDown();
    }

    QString jobTitle() const { return w->windowTitle() + u' ' + w->sle_1->text(); }
    // The id of the queue's newest job of that title; 0 when there is none.
    int newestJob(const QString& title) const {
        int newest = 0;
        for (const PrintScheduler::Job& job : scheduler->jobs()) {
            if (job.title == title)
                newest = std::max(newest, job.id);
        }
        return newest;
    }
    // Runs the printer setup; `script` acts in its dialog, which is then confirmed.
    bool printerSetup(const std::function<void(QPrintDialog&)>& script) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no printer setup dialog";
                return;
            }
            script(*dialog);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        return host.printerSetup();
    }
    // The first sheet of a PDF as poppler draws it, at 30 dpi in grey.
    static QImage sheetImage(const QString& pdf) {
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"),
                       QStringLiteral("-singlefile"), pdf});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QImage::fromData(process.readAllStandardOutput());
    }
    static QComboBox& printers(QPrintDialog& dialog) {
        return *dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    }
    static QStringList entries(const QComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts.append(box.itemText(i));
        return texts;
    }

    platform::QtHost qtHost;
    std::unique_ptr<PrintScheduler> scheduler;
};

TEST_P(QuotationOnThePrintSystem, PrintsTheSheetAsAJobUnderItsTitleIntoThePdf) {
    w->cb_3->click();

    EXPECT_TRUE(host.messageBoxes().isEmpty());
    const int job = newestJob(jobTitle());
    ASSERT_GT(job, 0) << jobTitle().toStdString();
    ASSERT_TRUE(scheduler->waitUntilCompleted(job, 60));
    const QStringList pdfs = scheduler->writtenPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    // cups-pdf remakes the PDF from PostScript, without a text layer: the sheet it wrote looks
    // as the one the program draws into a file.
    QTemporaryDir folder;
    const QString drawn = folder.filePath(QStringLiteral("drawn.pdf"));
    w->dw_2->dataWindow().setProperty(QStringLiteral("DataWindow.Print.Filename"), drawn);
    ASSERT_EQ(w->dw_2->print(), 1);
    const QImage printed = sheetImage(pdfs.first());
    const QImage expected = sheetImage(drawn);
    ASSERT_FALSE(printed.isNull());
    ASSERT_EQ(printed.size(), expected.size());
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            const int shade = qGray(printed.pixel(x, y));
            inked += shade < 128;
            differing += std::abs(shade - qGray(expected.pixel(x, y))) > 96;
        }
    }
    EXPECT_GT(inked, 200);
    EXPECT_LT(differing, inked / 10) << differing << " of " << inked << " inked pixels differ";
}

// A print the print system does not take says why, and the window prints again once it is
// mended; a held queue takes the job silently and prints it when released.
TEST_P(QuotationOnThePrintSystem, APrintNotTakenSaysWhyAndTheWindowPrintsAgain) {
    struct Outage {
        const char* name;
        std::function<QString()> cause;
        std::function<QString()> mend;
        QString told;
    };
    const Outage outages[] = {
        {"queue_rejects_jobs", [&] { return scheduler->run("cupsreject", {queue}); },
         [&] { return scheduler->run("cupsaccept", {queue}); }, QStringLiteral("不接受打印任务")},
        {"scheduler_stopped",
         [&] {
             scheduler->stop();
             // Without a reachable default printer a PDF file is offered instead: declined.
             host.answer(2);
             return QString();
         },
         [&] { return scheduler->start() ? QString() : QStringLiteral("cupsd did not restart"); },
         QStringLiteral("打印服务没有运行")},
        {"queue_held", [&] { return scheduler->run("cupsdisable", {queue}); },
         [&] { return scheduler->run("cupsenable", {queue}); }, QString()},
    };
    for (const Outage& outage : outages) {
        SCOPED_TRACE(outage.name);
        host.clearMessageBoxes();
        const int before = newestJob(jobTitle());
        ASSERT_EQ(outage.cause(), QString());
        w->cb_3->click();
        if (outage.told.isEmpty()) {
            EXPECT_TRUE(host.messageBoxes().isEmpty());
            EXPECT_GT(newestJob(jobTitle()), before);
        } else {
            ASSERT_EQ(host.messageBoxes().size(), 1);
            EXPECT_TRUE(host.messageBoxes()[0].text.contains(outage.told))
                << host.messageBoxes()[0].text.toStdString();
        }
        ASSERT_EQ(outage.mend(), QString());
        EXPECT_FALSE(w->isClosed());
        if (!outage.told.isEmpty()) {
            w->cb_3->click();
            EXPECT_GT(newestJob(jobTitle()), before);
        }
        EXPECT_TRUE(scheduler->waitUntilCompleted(newestJob(jobTitle()), 60));
    }
}

// The printer setup chooses a file while the service is down, for each print a file of its own;
// once the service is back it offers the printer again, and a printer chosen there that then
// goes away is named in the box.
TEST_P(QuotationOnThePrintSystem, PrinterSetupAfterAnOutageOffersThePrinterAgain) {
    scheduler->stop();
    QTemporaryDir files;
    QString confirm;
    ASSERT_TRUE(printerSetup([&](QPrintDialog& dialog) {
        QComboBox& box = printers(dialog);
        EXPECT_FALSE(entries(box).contains(queue));
        box.setCurrentIndex(box.count() - 1);
        dialog.findChild<QLineEdit*>(QStringLiteral("filename"))
            ->setText(files.filePath(QStringLiteral("setup.pdf")));
        confirm = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
    }));
    EXPECT_EQ(confirm, QStringLiteral("确定"));
    EXPECT_EQ(host.printerName(), QStringLiteral("打印到PDF文件"));
    const QString first = files.filePath(QStringLiteral("first.pdf"));
    host.answerFileDialog(first);
    w->cb_3->click();
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_TRUE(host.fileDialogs()[0].directory.startsWith(files.filePath(jobTitle())))
        << host.fileDialogs()[0].directory.toStdString();
    EXPECT_TRUE(testsupport::pdfText(first).contains(w->sle_1->text()));

    ASSERT_TRUE(scheduler->start());
    QString offered;
    ASSERT_TRUE(
        printerSetup([&](QPrintDialog& dialog) { offered = printers(dialog).currentText(); }));
    EXPECT_EQ(offered, queue);
    EXPECT_EQ(host.printerName(), queue);
    w->cb_3->click();
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_GT(newestJob(jobTitle()), 0);

    ASSERT_EQ(scheduler->run("lpadmin", {"-x", queue}), QString());
    w->cb_3->click();
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_TRUE(host.messageBoxes()[0].text.contains(QStringLiteral("没有打印机“pdf”")))
        << host.messageBoxes()[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SQLite, QuotationOnThePrintSystem,
                         ::testing::Values(testsupport::Engine::SQLite), testsupport::engineName);

}  // namespace
