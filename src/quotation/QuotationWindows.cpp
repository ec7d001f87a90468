#include "quotation/QuotationWindows.h"

#include "documents/w_pict.h"
#include "platform/ui/WindowRegistry.h"
#include "quotation/w_new_pjxz.h"
#include "quotation/w_new_zjbj.h"

void registerQuotationWindows() {
    platform::registerWindow(QStringLiteral("w_new_zjbj"), [] { return new w_new_zjbj; });
    platform::registerWindow(QStringLiteral("w_pict"), [] { return new w_pict; });
    platform::registerWindow(QStringLiteral("w_new_pjxz"), [] { return new w_new_pjxz; });
}
