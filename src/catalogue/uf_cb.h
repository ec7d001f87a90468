#pragma once

#include <QString>

// The cost code of an amount written as decimal text ("1234.5"): each digit of the whole part
// becomes its letter of the cost alphabet BLACKHORSE (B for 0 ... E for 9), then "Z", then the
// letters of exactly two decimals, missing ones coded as 0 and further ones cut, never
// rounded. A leading minus sign, the margin of a sheet sold at a loss, is coded as "X"; any
// other character of the whole part leaves no letter. "1234.5" gives "LACKZHB", "-0.07" gives
// "XBZBR".
QString uf_cb(const QString& scb);
