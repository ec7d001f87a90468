#include "app/ProgramWindows.h"

#include "catalogue/CatalogueWindows.h"
#include "configurations/ConfigurationWindows.h"
#include "customers/CustomerWindows.h"
#include "mainframe/MainframeWindows.h"
#include "quotation/QuotationWindows.h"
#include "repair/RepairWindows.h"
#include "reports/ReportWindows.h"
#include "returns/ReturnWindows.h"
#include "settings/SettingsWindows.h"
#include "stockdocs/StockDocumentWindows.h"
#include "stockqueries/StockQueryWindows.h"
#include "tableio/TableTransferWindows.h"
#include "transfers/TransferWindows.h"

void registerProgramWindows() {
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
}
