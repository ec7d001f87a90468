#include "settings/SettingsWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "settings/w_csh.h"
#include "settings/w_czrsz.h"
#include "settings/w_footer.h"

void registerSettingsWindows() {
    platform::registerWindow(QStringLiteral("w_footer"), [] { return new w_footer; });
    platform::registerWindow(QStringLiteral("w_czrsz"), [] { return new w_czrsz; });
    platform::registerWindow(QStringLiteral("w_csh"), [] { return new w_csh; });
}
