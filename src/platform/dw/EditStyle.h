#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// One entry of a code table: what the operator sees and what the column stores.
struct CodeTableEntry {
    QString display;
    QVariant data;
};

// How a column is edited. The drawing of the styles belongs to the control; the engine uses the
// limit, the code table and the check box values when text is accepted.
struct EditStyle {
    enum class Kind { Edit, EditMask, DropDownDataWindow, DropDownList, RadioButtons, CheckBox };

    Kind kind = Kind::Edit;
    // Longest accepted text in GBK bytes; 0 takes the width of a char(n) column.
    int limit = 0;
    // The mask of an edit mask ("######.00", "yyyy/mm/dd").
    QString mask;
    // Drop-down DataWindow: the object listed and its display and data columns.
    QString dataWindow;
    QString displayColumn;
    QString dataColumn;
    // Drop-down styles: whether text that is not in the list is accepted.
    bool allowEdit = false;
    // Code table of drop-down lists, radio buttons and edits with a code table.
    QList<CodeTableEntry> codeTable;
    // Check box: the stored values when ticked and not ticked.
    QVariant checkedValue;
    QVariant uncheckedValue;
    // Shows the value but takes no input.
    bool displayOnly = false;
    // Edit: typed characters are masked.
    bool password = false;
    // Edit mask: spin buttons step the number by one or the date by a day.
    bool spin = false;

    // The data value of a typed or chosen text by the code table (display text or data value
    // match); nullopt when the table has no entry for it.
    std::optional<QVariant> dataOf(const QString& text) const;
    // The display text of a stored value; nullopt when the table has no entry for it.
    std::optional<QString> displayOf(const QVariant& data) const;
};

}  // namespace platform
