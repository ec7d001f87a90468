#include "reports/ReportWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "reports/w_bb.h"
#include "reports/w_lr_bb.h"
#include "reports/w_r_bb.h"
#include "reports/w_sleep.h"
#include "reports/w_xs_fyzb.h"

void registerReportWindows() {
    platform::registerWindow(QStringLiteral("w_bb"), [] { return new w_bb; });
    platform::registerWindow(QStringLiteral("w_r_bb"), [] { return new w_r_bb; });
    platform::registerWindow(QStringLiteral("w_xs_fyzb"), [] { return new w_xs_fyzb; });
    platform::registerWindow(QStringLiteral("w_lr_bb"), [] { return new w_lr_bb; });
    platform::registerWindow(QStringLiteral("w_sleep"), [] { return new w_sleep; });
}
