#pragma once

// Makes the windows of the frame and its menus known to the window registry: the frame, which
// the sign-on opens by name, and the dialogs its items open.
void registerMainframeWindows();
