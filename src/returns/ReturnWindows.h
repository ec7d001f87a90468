#pragma once

// Makes the return window known to the window registry by its name.
void registerReturnWindows();
