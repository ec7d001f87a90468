#pragma once

#include <QString>

#include "platform/text/Decimal.h"

// The amount in yuan in Chinese financial capitals, as printed after "合计金额大写(￥)":
// 12345.67 gives 壹万贰仟叁佰肆拾伍圆陆角柒分, 100.50 gives 壹佰圆伍角整, -5 gives （负数）伍圆整,
// 0 gives 零圆整. The amount is first rounded half away from zero to the fen. Amounts of
// 10^12 yuan and more carry on with 万亿 (1000000000000 gives 壹万亿圆整) up to the largest
// Decimal; an amount whose fen do not fit in a Decimal, or NaN, gives the empty text.
QString uf_numtochinese(const platform::Decimal& num);
QString uf_numtochinese(double num);
