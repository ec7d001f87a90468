#include "transfers/TransferWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "transfers/w_new_zjbj2.h"

void registerTransferWindows() {
    platform::registerWindow(QStringLiteral("w_new_zjbj2"), [] { return new w_new_zjbj2; });
}
