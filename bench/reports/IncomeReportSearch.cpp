#include "IncomeReportSearch.h"

#include <benchmark/benchmark.h>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/Pagination.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "reports/w_bb.h"

int searchAndLayOut(w_bb& window) {
    window.cb_1->click();
    platform::DataWindow& report = window.dw_1->dataWindow();
    const platform::PageLayout& layout = platform::Pagination::of(report).layout();
    for (const platform::LaidOutPage& page : layout.pages()) {
        for (const platform::PlacedBand& band : page.bands) {
            if (band.band == u"trailer.1")
                benchmark::DoNotOptimize(report.getItem(band.row, QStringLiteral("compute_2")));
            else if (band.band == u"summary")
                benchmark::DoNotOptimize(report.getItem(band.row, QStringLiteral("compute_3")));
        }
    }
    return layout.pageCount();
}
