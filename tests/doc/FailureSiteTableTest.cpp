// The manual's table of failure sites (doc/failure-sites.md) against the code: every
// `constexpr FailureSite kXxxSite = {unit::kYyy, N};` under src/ has one row with its address,
// its source file and its name, every row names such a site, and the unit numbers of
// src/runtime/FailureSite.h are listed with their files. A site added, moved or renumbered
// without the table fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, with no error here; the checks on the results
// further down have to notice it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ordered by unit, then by offset as numbers, so 7:2 comes before 7:10 and 7:10 before 8:1. The
// set that looks for shared addresses needs this order.
struct Address {
  int unit = 0;
  int offset = 0;
  bool operator<(const Address& other) const {
    return unit != other.unit ? unit < other.unit : offset < other.offset;
  }
  bool operator==(const Address& other) const = default;
};

std::string Show(const Address& a) {
  return std::to_string(a.unit) + ":" + std::to_string(a.offset);
}

// Where a site is named: its file under src/ and its constant.
using SiteName = std::pair<std::string, std::string>;

// Only a decimal literal in exactly this form is picked up. A unit written otherwise is absent
// from the map, and SitesInCode then reports each site that uses it.
std::map<std::string, int> UnitNumbers() {
  std::map<std::string, int> units;
  const std::string header = ReadFile(fs::path(VORDIX_SOURCE_DIR) / "src/runtime/FailureSite.h");
  const std::regex unitLine(R"(inline constexpr std::uint16_t (k\w+) = (\d+);)");
  for (std::sregex_iterator it(header.begin(), header.end(), unitLine), end; it != end; ++it) {
    units[(*it)[1]] = std::stoi((*it)[2]);
  }
  return units;
}

// The offset of a site: a number, or a constant of the same file plus a number.
int Offset(const std::string& expression, const std::string& source, const std::string& where) {
  const std::regex number(R"(\s*(\d+)\s*)");
  const std::regex sum(R"(\s*(k\w+)\s*\+\s*(\d+)\s*)");
  std::smatch m;
  if (std::regex_match(expression, m, number)) return std::stoi(m[1]);
  if (std::regex_match(expression, m, sum)) {
    // The constant is looked up in the text of the site's own file: with "constexpr int kBase =
    // 20;" there, "kBase + 3" gives 23.
    const std::regex constant("constexpr int " + m[1].str() + R"( = (\d+);)");
    std::smatch value;
    if (std::regex_search(source, value, constant)) return std::stoi(value[1]) + std::stoi(m[2]);
  }
  // Also reached when the sum has the right form but its constant is not in the file. The -1
  // matches no row, since the table's pattern takes digits only.
  ADD_FAILURE() << where << ": an offset the table check cannot read: " << expression;
  return -1;
}

std::map<SiteName, Address> SitesInCode() {
  const std::map<std::string, int> units = UnitNumbers();
  std::map<SiteName, Address> sites;
  const fs::path src = fs::path(VORDIX_SOURCE_DIR) / "src";
  const std::regex siteLine(R"(constexpr FailureSite (k\w+) = \{unit::(k\w+), ([^}]+)\};)");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    // Relative to src/ and with forward slashes on every system, because this string is compared
    // with the file cell of the table.
    const std::string file = entry.path().lexically_relative(src).generic_string();
    const std::string source = ReadFile(entry.path());
    for (std::sregex_iterator it(source.begin(), source.end(), siteLine), end; it != end; ++it) {
      const std::string name = (*it)[1];
      auto unit = units.find((*it)[2]);
      if (unit == units.end()) {
        // The site is left out of the result, so a row that names it is reported as well.
        ADD_FAILURE() << file << " " << name << ": no unit " << (*it)[2];
        continue;
      }
      sites[{file, name}] = {unit->second, Offset((*it)[3], source, file + " " + name)};
    }
  }
  return sites;
}

// The row must not be empty: its first character, the opening bar, is dropped unseen. "| 7:2 | x
// |" gives "7:2" and "x", as nothing follows the closing bar. A blank cell stays as "", which
// keeps the later cells at their positions.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(row.substr(1));
  while (std::getline(in, cell, '|')) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

std::string Unquoted(const std::string& cell) {
  // The size test keeps a lone backquote from counting as both the opening and the closing one.
  return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`'
             ? cell.substr(1, cell.size() - 2)
             : cell;
}

std::string Hex4(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

// Both unit maps are filled from the same row, so a constant found in one is also in the other.
struct Table {
  std::map<SiteName, Address> sites;  // the site rows
  std::map<std::string, int> units;   // the unit rows: constant -> number
  std::map<std::string, std::string> unitFiles;
};

// Site rows begin with an address ("7:2"), unit rows with a bare number.
Table TableInManual() {
  Table table;
  std::istringstream manual(ReadFile(fs::path(VORDIX_SOURCE_DIR) / "doc/failure-sites.md"));
  const std::regex address(R"((\d+):(\d+)\b.*)");
  const std::regex number(R"(\d+)");
  for (std::string line; std::getline(manual, line);) {
    // Heading rows may pass this test, but their first cell fits neither pattern below and they
    // are skipped there.
    if (line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells = Cells(line);
    std::smatch m;
    if (cells.size() >= 4 && std::regex_match(cells[0], m, address)) {
      Address a{std::stoi(m[1]), std::stoi(m[2])};
      // Nine characters are four hex digits, a colon and four more: 7:26 must show as "0007:001A".
      // Text after them in the cell is ignored.
      EXPECT_EQ(cells[1].substr(0, 9), Hex4(a.unit) + ":" + Hex4(a.offset))
          << "the final line's form of " << Show(a);
      SiteName name{Unquoted(cells[2]), Unquoted(cells[3])};
      // On a repeated name the first row is kept and the second reported.
      EXPECT_TRUE(table.sites.emplace(name, a).second)
          << "two rows for " << name.first << " " << name.second;
    } else if (cells.size() >= 3 && std::regex_match(cells[0], number)) {
      table.units[Unquoted(cells[1])] = std::stoi(cells[0]);
      table.unitFiles[Unquoted(cells[1])] = Unquoted(cells[2]);
    }
  }
  return table;
}

TEST(FailureSiteTable, HoldsEverySiteOfTheCodeAtItsAddressAndNoOther) {
  const std::map<SiteName, Address> code = SitesInCode();
  const Table manual = TableInManual();
  // Stops here, since a scan that found nothing would let the loops over the code's sites pass
  // without checking anything.
  ASSERT_GT(code.size(), 100u) << "the scan found too few sites: has their form changed?";
  for (const auto& [name, address] : code) {
    auto row = manual.sites.find(name);
    if (row == manual.sites.end()) {
      ADD_FAILURE() << "no row for " << name.first << " " << name.second << " at " << Show(address);
    } else {
      EXPECT_EQ(Show(row->second), Show(address)) << name.first << " " << name.second;
    }
  }
  // The other direction: a row left behind by a removed or renamed site shows up only here.
  for (const auto& [name, address] : manual.sites) {
    EXPECT_EQ(code.count(name), 1u) << "the row " << Show(address) << " names " << name.first << " "
                                    << name.second << ", which the code lacks";
  }
  // The map is keyed by file and name, so two sites can hold one address without clashing in it.
  std::set<Address> seen;
  for (const auto& [name, address] : code) {
    EXPECT_TRUE(seen.insert(address).second) << "two sites at " << Show(address);
  }
}

TEST(FailureSiteTable, ListsEveryUnitWithItsNumberAndTheFileOfItsSites) {
  const std::map<std::string, int> units = UnitNumbers();
  const Table manual = TableInManual();
  // An unreadable header gives no units, and two empty maps would compare equal.
  ASSERT_FALSE(units.empty());
  EXPECT_EQ(manual.units, units);
  // A unit's sites are in the file its row names.
  std::map<int, std::string> fileOfUnit;
  for (const auto& [constant, number] : manual.units) {
    fileOfUnit[number] = manual.unitFiles.at(constant);
  }
  for (const auto& [name, address] : SitesInCode()) {
    // A unit without a row yields an empty file name here, so its sites fail the comparison.
    EXPECT_EQ(fileOfUnit[address.unit], name.first) << name.second << " at " << Show(address);
  }
}

}  // namespace
