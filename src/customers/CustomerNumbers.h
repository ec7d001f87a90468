#pragma once

class QString;

namespace platform {
class DropDownListBox;
}  // namespace platform

// How the found numbers stand in the list.
enum class NumberOrder { Sorted, AsFound };

// Lists in `numbers` the assembly numbers of the customer whose name (or, with `byName` false,
// telephone) is `value`, compared exactly, and shows the last one fetched; the list and its text
// are emptied first. With no number found it says "找不到客户姓名". No status is tested, so a
// failed count reads as no assembly.
void findCustomerNumbers(platform::DropDownListBox& numbers, bool byName, const QString& value,
                         NumberOrder order);
