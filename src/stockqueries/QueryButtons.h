#pragma once

namespace platform {
class DataWindowControl;
}  // namespace platform

// Opens the print dialog for the list itself, not a copy of it.
void openPrintDialog(platform::DataWindowControl& list);
