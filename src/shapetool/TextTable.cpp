/*
 * Lays rows of text cells out in aligned columns. A first pass over every row measures the
 * columns, and a second pads each cell to those measures, so no line can be written before the
 * last row is measured. Cells beyond the declared columns are ignored in both passes.
 */
#include "shapetool/TextTable.h"

#include <algorithm>

namespace {

// The characters of a decimal before its point (or before its exponent when it has none).
std::size_t IntegerPart(const std::string& cell) {
  const std::size_t end = cell.find_first_of(".eE");
  return end == std::string::npos ? cell.size() : end;
}

}  // namespace

std::string TextTable::Text(const std::string& indent) const {
  const std::size_t n = columns_.size();
  std::vector<std::size_t> width(n, 0), integer(n, 0), rest(n, 0);
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < n && c < row.size(); ++c) {
      const std::string& cell = row[c];
      const std::size_t before = IntegerPart(cell);
      integer[c] = std::max(integer[c], before);
      rest[c] = std::max(rest[c], cell.size() - before);
      width[c] = std::max(width[c], cell.size());
    }
  }
  for (std::size_t c = 0; c < n; ++c) {
    // The longest part before the point and the longest part after it may come from different
    // cells. "12.5" and "3.125" are 4 and 5 wide, but aligned on the point they need 2 + 4 = 6.
    if (columns_[c] == Align::kDecimal) width[c] = std::max(width[c], integer[c] + rest[c]);
  }
  std::string text;
  for (const auto& row : rows_) {
    std::string line = indent;
    for (std::size_t c = 0; c < n; ++c) {
      // A row shorter than the table is filled up with empty cells.
      const std::string cell = c < row.size() ? row[c] : std::string();
      if (c > 0) line += "  ";
      std::size_t left = 0;
      if (columns_[c] == Align::kRight) left = width[c] - cell.size();
      if (columns_[c] == Align::kDecimal) {
        // A header cell (no digits) is right-aligned over the column.
        const bool number = cell.find_first_of("0123456789") != std::string::npos;
        // Beside "12.5", "3.125" gets 2 - 1 = 1 blank before it, which puts both points in one
        // column.
        left = number ? integer[c] - IntegerPart(cell) : width[c] - cell.size();
      }
      line += std::string(left, ' ') + cell;
      line += std::string(width[c] - left - cell.size(), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}
