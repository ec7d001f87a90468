#pragma once

// Makes the customer windows known to the window registry, so the frame's menu items open them
// by name: w_new_khsj, w_new_khsj_xg, w_kh_txl and w_bjdj; and w_khxg, which no item opens.
void registerCustomerWindows();
