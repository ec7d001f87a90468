#include <QApplication>

#include "catalogue/CatalogueWindows.h"
#include "configurations/ConfigurationWindows.h"
#include "customers/CustomerWindows.h"
#include "mainframe/MainframeWindows.h"
#include "platform/sys/Host.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/Window.h"
#include "quotation/QuotationWindows.h"
#include "repair/RepairWindows.h"
#include "reports/ReportWindows.h"
#include "returns/ReturnWindows.h"
#include "settings/SettingsWindows.h"
#include "signon/packaging.h"
#include "stockdocs/StockDocumentWindows.h"
#include "stockqueries/StockQueryWindows.h"
#include "tableio/TableTransferWindows.h"
#include "transfers/TransferWindows.h"

int main(int argc, char* argv[]) {
    QApplication qt(argc, argv);
    platform::QtHost host;
    platform::setHost(&host);
    registerMainframeWindows();
    registerCatalogueWindows();
    registerQuotationWindows();
    registerConfigurationWindows();
    registerTransferWindows();
    registerReturnWindows();
    registerSettingsWindows();
    registerStockQueryWindows();
    registerStockDocumentWindows();
    registerCustomerWindows();
    registerRepairWindows();
    registerReportWindows();
    registerTableTransferWindows();

    packaging application;
    application.create();
    application.open();
    // The run ends when its last window closes; a start-up that opened none ends it at once.
    const int result = platform::Window::openWindows().isEmpty() ? 0 : qt.exec();
    application.destroy();
    return result;
}
