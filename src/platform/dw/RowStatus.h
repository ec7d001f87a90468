#pragma once

namespace platform {

// The run-time's row and item status. An item is NotModified or DataModified; a row is one of
// the four: retrieved and unchanged, retrieved and changed, inserted and untouched (not saved),
// inserted and set (saved as an INSERT).
enum class RowStatus { NotModified, DataModified, New, NewModified };

// The three row buffers of a DataWindow: the rows shown, the rows a filter hides and the rows
// deleted since the last save.
enum class DwBuffer { Primary, Filter, Delete };

}  // namespace platform
