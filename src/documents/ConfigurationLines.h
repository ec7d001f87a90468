#pragma once

namespace platform {
class DataStore;
class DataWindowControl;
}  // namespace platform

// Appends the lines of a retrieved recommended configuration to `lines` in the order of their
// line times.
void appendConfigurationLines(platform::DataWindowControl& lines,
                              platform::DataStore& configuration);
