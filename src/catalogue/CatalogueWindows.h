#pragma once

// Makes the catalogue's windows known to the window registry, so the frame's menu items open
// them by name: w_pjwh, w_gys, w_new_tree and w_ppsz.
void registerCatalogueWindows();
