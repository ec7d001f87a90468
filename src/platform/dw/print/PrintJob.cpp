#include "platform/dw/print/PrintJob.h"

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
    if (chosen.isEmpty())
        return -1;
    const PageSetup& setup = renderer.layout().setup();
    PrintRequest request;
    request.documentName = settings_.documentName;
    request.paperMm = setup.paper.size(QPageSize::Millimeter);
    request.landscape = setup.orientation == QPageLayout::Landscape;
    request.pageCount = static_cast<int>(chosen.size());
    request.copies = settings_.copies;
    request.collate = settings_.collate;
    request.outputFile = settings_.filename;
    request.paint = [&renderer, &chosen](QPagedPaintDevice& device) {
        return renderer.paint(device, chosen);
    };
    return host().print(request) ? 1 : -1;
}

}  // namespace platform
