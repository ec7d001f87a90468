#include "customers/CustomerWindows.h"

#include "customers/w_bjdj.h"
#include "customers/w_kh_txl.h"
#include "customers/w_khxg.h"
#include "customers/w_new_khsj.h"
#include "customers/w_new_khsj_xg.h"
#include "platform/ui/WindowRegistry.h"

void registerCustomerWindows() {
    platform::registerWindow(QStringLiteral("w_new_khsj"), [] { return new w_new_khsj; });
    platform::registerWindow(QStringLiteral("w_new_khsj_xg"), [] { return new w_new_khsj_xg; });
    platform::registerWindow(QStringLiteral("w_kh_txl"), [] { return new w_kh_txl; });
    platform::registerWindow(QStringLiteral("w_bjdj"), [] { return new w_bjdj; });
    platform::registerWindow(QStringLiteral("w_khxg"), [] { return new w_khxg; });
}
