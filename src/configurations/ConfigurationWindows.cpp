#include "configurations/ConfigurationWindows.h"

#include "configurations/w_new_tjpz.h"
#include "platform/ui/WindowRegistry.h"

void registerConfigurationWindows() {
    platform::registerWindow(QStringLiteral("w_new_tjpz"), [] { return new w_new_tjpz; });
}
