#pragma once

// Makes every window of the program known to the window registry, so the menus open them by
// name.
void registerProgramWindows();
