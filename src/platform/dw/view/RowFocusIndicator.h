#pragma once

namespace platform {

// The run-time's SetRowFocusIndicator choices: none, a dotted frame round the current row, or a
// pointing hand at its left.
enum class RowFocusIndicator { Off, FocusRect, Hand };

}  // namespace platform
