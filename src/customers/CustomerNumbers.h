#pragma once

class QString;

namespace platform {
class DropDownListBox;
}  // namespace platform

// How the found numbers stand in the list.
enum class NumberOrder { Sorted, AsFound };

// Lists in `numbers` the assembly numbers of the customer whose name (or, with `byName` false,
// telephone) is `value`, compared exactly, and shows the last one fetched; the list and its text
// are emptied first. With no number found it says "找不到客户姓名". A search the database could
// not run says that it failed instead, and returns false, so the caller can keep the typed
// value for another try.
bool findCustomerNumbers(platform::DropDownListBox& numbers, bool byName, const QString& value,
                         NumberOrder order);
