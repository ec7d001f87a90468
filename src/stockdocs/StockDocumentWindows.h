#pragma once

// Makes the delivery window w_new_sprk and the supplier-return window w_new_spth known to the
// window registry.
void registerStockDocumentWindows();
