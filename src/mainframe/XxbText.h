#pragma once

#include <QString>

// The text `xx` of the xxb row with code `bm`, read on sqlca; empty when the row is missing,
// its text is NULL or the query fails.
QString xxbText(const QString& bm);
