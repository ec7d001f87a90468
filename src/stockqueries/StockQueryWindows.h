#pragma once

// Makes the stock and purchase queries known to the window registry, so the frame's menu items
// open them by name: w_jkcx, w_jkcx_fp, w_jkcx_fk, w_jxc_pjcx, w_new_kcpd, w_bjd and the print
// dialog w_datawindow_print_dialog.
void registerStockQueryWindows();
