#include "stockqueries/QueryButtons.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/Open.h"
#include "stockqueries/w_datawindow_print_dialog.h"

void openPrintDialog(platform::DataWindowControl& list) {
    platform::openWithParm(new w_datawindow_print_dialog, &list);
}
