#pragma once

// Makes the quotation's windows known to the window registry, so the frame's menu item opens
// them by name: w_new_zjbj, w_pict and w_new_pjxz.
void registerQuotationWindows();
