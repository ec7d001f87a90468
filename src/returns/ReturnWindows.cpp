#include "returns/ReturnWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "returns/w_new_zjth.h"

void registerReturnWindows() {
    platform::registerWindow(QStringLiteral("w_new_zjth"), [] { return new w_new_zjth; });
}
