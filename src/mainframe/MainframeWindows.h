#pragma once

// Makes the frame's windows known to the window registry, so the sign-on can open "w_main"
// by name.
void registerMainframeWindows();
