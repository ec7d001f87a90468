/*
 * Translates between display texts and stored values by scanning the code table in order, so the
 * first matching entry wins.
 */
#include "platform/dw/EditStyle.h"

namespace platform {

std::optional<QVariant> EditStyle::dataOf(const QString& text) const {
    for (const CodeTableEntry& entry : codeTable) {
        if (entry.display == text)
            return entry.data;
    }
    // Runs only after every display text failed, so a display match beats an earlier data match.
    for (const CodeTableEntry& entry : codeTable) {
        if (entry.data.toString() == text)
            return entry.data;
    }
    return std::nullopt;
}

std::optional<QString> EditStyle::displayOf(const QVariant& data) const {
    const QString key = data.toString();
    for (const CodeTableEntry& entry : codeTable) {
        if (!entry.data.isNull() && entry.data.toString() == key)
            return entry.display;
    }
    return std::nullopt;
}

}  // namespace platform
