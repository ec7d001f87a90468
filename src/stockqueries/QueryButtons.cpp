#include "stockqueries/QueryButtons.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/Window.h"
#include "stockqueries/w_datawindow_print_dialog.h"

void printList(platform::DataWindowControl& list) {
    list.print();
}

void setupPrinter() {
    platform::host().printerSetup();
}

void exitWindow(platform::Window& window) {
    window.close();
}

void openPrintDialog(platform::DataWindowControl& list) {
    platform::openWithParm(new w_datawindow_print_dialog, &list);
}
