#pragma once
// A table of text cells in aligned columns: left-aligned words, right-aligned whole numbers, and
// decimals aligned on their point (a number without a point on the end of its digits before any
// exponent). Columns are two blanks apart; trailing blanks are dropped.

#include <string>
#include <vector>

enum class Align { kLeft, kRight, kDecimal };

class TextTable {
 public:
  explicit TextTable(std::vector<Align> columns) : columns_(std::move(columns)) {}

  void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

  // The rows, each line begun with indent and ended with "\n".
  std::string Text(const std::string& indent) const;

 private:
  std::vector<Align> columns_;
  std::vector<std::vector<std::string>> rows_;
};
