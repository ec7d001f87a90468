#pragma once

// Makes the report windows known to the window registry by their class names.
void registerReportWindows();
