#include "repair/RepairWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "repair/w_c_wxd.h"
#include "repair/w_cha_jd.h"
#include "repair/w_new_khsj_wx.h"
#include "repair/w_pgd_tj.h"
#include "repair/w_wx_pgd.h"
#include "repair/w_wxcs.h"
#include "repair/w_wxjd.h"
#include "repair/w_xg_jd.h"
#include "repair/w_zbd.h"

void registerRepairWindows() {
    platform::registerWindow(QStringLiteral("w_new_khsj_wx"), [] { return new w_new_khsj_wx; });
    platform::registerWindow(QStringLiteral("w_zbd"), [] { return new w_zbd; });
    platform::registerWindow(QStringLiteral("w_wx_pgd"), [] { return new w_wx_pgd; });
    platform::registerWindow(QStringLiteral("w_wxjd"), [] { return new w_wxjd; });
    platform::registerWindow(QStringLiteral("w_cha_jd"), [] { return new w_cha_jd; });
    platform::registerWindow(QStringLiteral("w_xg_jd"), [] { return new w_xg_jd; });
    platform::registerWindow(QStringLiteral("w_pgd_tj"), [] { return new w_pgd_tj; });
    platform::registerWindow(QStringLiteral("w_wxcs"), [] { return new w_wxcs; });
    platform::registerWindow(QStringLiteral("w_c_wxd"), [] { return new w_c_wxd; });
}
