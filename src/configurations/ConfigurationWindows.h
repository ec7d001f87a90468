#pragma once

// Makes the configuration editor known to the window registry as w_new_tjpz.
void registerConfigurationWindows();
