#pragma once

#include <QString>
#include <QVariantList>

namespace platform {
class DropDownListBox;
}

// Where one drop-down filler reads its values: one column of one table, under an optional
// condition whose `?` placeholders take `hostVariables` in order.
struct DropDownSource {
    QString column;
    QString table;
    QString condition;
    // Each value once (COUNT(DISTINCT column)), or every row (COUNT(*)).
    bool distinct = true;
    QVariantList hostVariables;
};

// The routine of every uf_get_* filler, on sqlca: counts the values, then reads them through a
// cursor and appends them to `ddlb` in the order fetched, as many as the count gave, after the
// entries the list already has; finally shows the value appended last as the list's text (the
// empty text when none). A NULL value is not appended and does not use up the count, so a
// NULL among the rows costs no real value its place; fetching stops where the cursor ends, so
// rows gone since the count add nothing twice. Nothing is reported: a failed count fills
// nothing. Returns 1.
int fillDropDown(platform::DropDownListBox& ddlb, const DropDownSource& source);
