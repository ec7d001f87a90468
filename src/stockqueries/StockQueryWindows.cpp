#include "stockqueries/StockQueryWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "stockqueries/w_bjd.h"
#include "stockqueries/w_datawindow_print_dialog.h"
#include "stockqueries/w_jkcx.h"
#include "stockqueries/w_jkcx_fk.h"
#include "stockqueries/w_jkcx_fp.h"
#include "stockqueries/w_jxc_pjcx.h"
#include "stockqueries/w_new_kcpd.h"

void registerStockQueryWindows() {
    platform::registerWindow(QStringLiteral("w_jkcx"), [] { return new w_jkcx; });
    platform::registerWindow(QStringLiteral("w_jkcx_fp"), [] { return new w_jkcx_fp; });
    platform::registerWindow(QStringLiteral("w_jkcx_fk"), [] { return new w_jkcx_fk; });
    platform::registerWindow(QStringLiteral("w_jxc_pjcx"), [] { return new w_jxc_pjcx; });
    platform::registerWindow(QStringLiteral("w_new_kcpd"), [] { return new w_new_kcpd; });
    platform::registerWindow(QStringLiteral("w_bjd"), [] { return new w_bjd; });
    platform::registerWindow(QStringLiteral("w_datawindow_print_dialog"),
                             [] { return new w_datawindow_print_dialog; });
}
