#include "platform/dw/print/PrintJob.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/PageRenderer.h"
#include "platform/dw/print/Pagination.h"
#include "platform/sys/Host.h"

namespace platform {

namespace {

// A job's title as part of a file name: the characters no file name holds become "-".
QString fileNamePart(QString title) {
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]"));
    return title.replace(unsafe, QStringLiteral("-")).trimmed();
}

}  // namespace

PrintJob::PrintJob(DataWindow& dataWindow, const QString& title)
    : dataWindow_(dataWindow), settings_(PrintSettings::of(dataWindow)) {
    if (settings_.documentName.isEmpty())
        settings_.documentName = title.trimmed();
    if (settings_.documentName.isEmpty())
        settings_.documentName = dataWindow.dataObject();
}

QList<int> PrintJob::pages() const {
    return settings_.selectPages(Pagination::of(dataWindow_).layout().pageCount());
}

QList<int> PrintJob::sheets() const {
    return sheetsOf(pages());
}

QList<int> PrintJob::sheetsOf(const QList<int>& pages) const {
    QList<int> result;
    if (settings_.collate) {
        for (int copy = 0; copy < settings_.copies; ++copy)
            result.append(pages);
        return result;
    }
    for (int page : pages) {
        for (int copy = 0; copy < settings_.copies; ++copy)
            result.append(page);
    }
    return result;
}

int PrintJob::print() {
    const PageRenderer renderer(dataWindow_);
    const QList<int> chosen = sheetsOf(settings_.selectPages(renderer.pageCount()));
    if (chosen.isEmpty()) {
        host().messageBox(QStringLiteral("打印"),
                          QStringLiteral("所选页码中没有可打印的页（本表共%1页），没有打印。")
                              .arg(renderer.pageCount()),
                          Icon::Exclamation);
        return -1;
    }
    const PageSetup& setup = renderer.layout().setup();
    PrintRequest request;
    request.documentName = settings_.documentName;
    request.paperMm = setup.paper.size(QPageSize::Millimeter);
    request.landscape = setup.orientation == QPageLayout::Landscape;
    request.pageCount = static_cast<int>(chosen.size());
    request.copies = settings_.copies;
    request.collate = settings_.collate;
    if (!chooseOutputFile(request.outputFile))
        return -1;
    request.paint = [&renderer, &chosen](QPagedPaintDevice& device) {
        return renderer.paint(device, chosen);
    };
    const PrintResult result = host().print(request);
    if (result.printed)
        return 1;
    host().messageBox(QStringLiteral("打印"),
                      QStringLiteral("“%1”没有打印：%2").arg(request.documentName, result.reason),
                      Icon::StopSign);
    return -1;
}

bool PrintJob::chooseOutputFile(QString& file) const {
    file = settings_.filename;
    if (!file.isEmpty())
        return true;
    switch (host().printTarget()) {
        case PrintTarget::Printer:
            return true;
        case PrintTarget::FileEachPrint:
            file = askPdfFile(host().printFolder());
            break;
        case PrintTarget::None:
            file = fileInsteadOfPrinter();
            break;
    }
    return !file.isEmpty();
}

QString PrintJob::fileInsteadOfPrinter() const {
    const int answer = host().messageBox(QStringLiteral("打印"),
                                         QStringLiteral("%1，不能直接打印。\n"
                                                        "可以打印到PDF文件：选“是”后输入文件名。\n"
                                                        "现在打印到PDF文件吗？")
                                             .arg(host().noPrinterReason()),
                                         Icon::Question, Buttons::YesNo, 1);
    return answer == 1 ? askPdfFile(QString()) : QString();
}

QString PrintJob::askPdfFile(const QString& folder) const {
    const QString name = QStringLiteral("%1 %2.pdf")
                             .arg(fileNamePart(settings_.documentName),
                                  host().now().toString(QStringLiteral("yyyy-MM-dd HHmmss")));
    const QString proposed = folder.isEmpty() ? name : QDir(folder).filePath(name);
    QString file = host().saveFileDialog(QStringLiteral("打印到PDF文件"), proposed,
                                         QStringLiteral("PDF文件,*.pdf"));
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    return file;
}

}  // namespace platform
