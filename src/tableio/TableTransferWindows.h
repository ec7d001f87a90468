#pragma once

// Makes the table import and export windows known to the window registry by their names.
void registerTableTransferWindows();
