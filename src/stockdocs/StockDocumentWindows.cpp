#include "stockdocs/StockDocumentWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "stockdocs/w_new_sprk.h"
#include "stockdocs/w_new_spth.h"

void registerStockDocumentWindows() {
    platform::registerWindow(QStringLiteral("w_new_sprk"), [] { return new w_new_sprk; });
    platform::registerWindow(QStringLiteral("w_new_spth"), [] { return new w_new_spth; });
}
