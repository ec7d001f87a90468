#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The worksheet cells of the parts rows as an Excel 5 workbook holds them, written byte by
// byte from plain rows: LABEL records for text, RK records for numbers (whole, or hundredths),
// nothing for an empty field. The baseline of the Excel export, sharing no code with it.
class BareCells {
  public:
    // The cell XFs of the program's workbook: text, whole numbers ("0"), amounts ("0.00").
    static constexpr std::uint16_t textXf = 15;
    static constexpr std::uint16_t wholeXf = 16;
    static constexpr std::uint16_t amountXf = 17;

    // `text` per row and column in GBK ("" for empty); `numbers` the same fields as doubles,
    // written as numbers with the XF `numberXf` gives their column (0 for a text column). The
    // `rows` rows from row `from` on, from worksheet row `firstRow` on.
    static void append(std::string& out, const std::vector<std::vector<std::string>>& text,
                       const std::vector<std::vector<double>>& numbers,
                       const std::vector<std::uint16_t>& numberXf, int from, int rows,
                       int firstRow);
};
