#include "platform/dw/print/PrintJob.h"

#include <QFileInfo>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/PageRenderer.h"
#include "platform/dw/print/Pagination.h"
#include "platform/sys/Host.h"

namespace platform {

PrintJob::PrintJob(DataWindow& dataWindow)
    : dataWindow_(dataWindow), settings_(PrintSettings::of(dataWindow)) {}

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
    request.outputFile = settings_.filename;
    if (request.outputFile.isEmpty() && !host().hasPrinter()) {
        request.outputFile = fileInsteadOfPrinter();
        if (request.outputFile.isEmpty())
            return -1;
    }
    request.paint = [&renderer, &chosen](QPagedPaintDevice& device) {
        return renderer.paint(device, chosen);
    };
    return host().print(request) ? 1 : -1;
}

QString PrintJob::fileInsteadOfPrinter() {
    const int answer = host().messageBox(
        QStringLiteral("打印"),
        QStringLiteral("本机没有设置打印机，不能直接打印。\n"
                       "可以打印到PDF文件：选“是”后输入文件名；也可以在“打印设置”中选择"
                       "“打印到文件(PDF)”，以后的打印都写进那个文件。\n"
                       "现在打印到PDF文件吗？"),
        Icon::Question, Buttons::YesNo, 1);
    if (answer != 1)
        return {};
    QString file = host().saveFileDialog(QStringLiteral("打印到PDF文件"), QString(),
                                         QStringLiteral("PDF文件,*.pdf"));
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    return file;
}

}  // namespace platform
