#pragma once

// Makes the repair service's windows known to the window registry, so the frame's menu items
// open them by name: the repair hub w_new_khsj_wx and the warranty card w_zbd, and the dialogs
// the hub opens.
void registerRepairWindows();
