#pragma once

// Makes the peer transfer window known to the window registry by its name.
void registerTransferWindows();
