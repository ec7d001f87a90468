#pragma once

// Makes the printout settings (w_footer), the operator maintenance (w_czrsz) and the
// initialisation (w_csh) known to the window registry.
void registerSettingsWindows();
