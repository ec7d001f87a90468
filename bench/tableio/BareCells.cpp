#include "BareCells.h"

#include <cmath>

namespace {

void put16(std::string& out, std::uint16_t value) {
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

void cell(std::string& out, std::uint16_t type, std::uint16_t length, int row, int column,
          std::uint16_t xf) {
    put16(out, type);
    put16(out, length);
    put16(out, std::uint16_t(row));
    put16(out, std::uint16_t(column));
    put16(out, xf);
}

// An RK cell: a 30-bit whole number, flagged when it counts hundredths.
void rk(std::string& out, int row, int column, std::uint16_t xf, double value) {
    const long long hundredths = std::llround(value * 100);
    const bool whole = hundredths % 100 == 0;
    const auto rkValue = std::uint32_t(whole ? hundredths / 100 : hundredths);
    cell(out, 0x027E, 10, row, column, xf);
    put32(out, (rkValue << 2) | 0x02 | (whole ? 0 : 0x01));
}

}  // namespace

void BareCells::append(std::string& out, const std::vector<std::vector<std::string>>& text,
                       const std::vector<std::vector<double>>& numbers,
                       const std::vector<std::uint16_t>& numberXf, int from, int rows,
                       int firstRow) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < int(numberXf.size()); ++c) {
            const std::string& field = text[from + r][c];
            if (field.empty())
                continue;
            if (numberXf[c] != 0) {
                rk(out, firstRow + r, c, numberXf[c], numbers[from + r][c]);
                continue;
            }
            cell(out, 0x0204, std::uint16_t(8 + field.size()), firstRow + r, c, textXf);
            put16(out, std::uint16_t(field.size()));
            out += field;
        }
    }
}
