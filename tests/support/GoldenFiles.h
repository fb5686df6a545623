#pragma once
// What the golden runners share (the program's end-to-end cases and vordix-shape's golden runs):
// whole files as bytes, the files under a folder, where two byte strings first differ, and the
// case folders as test names.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The ordinary files under root (a link as the file it points to, under its own name), by their
// path relative to root, with their bytes.
inline std::map<std::string, std::string> FilesUnder(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(root)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(root).string()] = ReadFile(entry.path());
    }
  }
  return files;
}

// Where two byte strings first differ, with a little context, control and high bytes escaped.
inline std::string Difference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  auto show = [at](const std::string& s) {
    std::string out;
    for (std::size_t i = at > 40 ? at - 40 : 0; i < s.size() && i < at + 40; ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c == '\r') {
        out += "\\r";
      } else if (c == '\n') {
        out += "\\n";
      } else if (c < 32 || c > 126) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out;
  };
  std::ostringstream message;
  message << "first difference at byte " << at << " (expected " << expected.size() << " bytes, got "
          << actual.size() << ")\n  expected: ..." << show(expected) << "\n  actual:   ..."
          << show(actual);
  return message.str();
}

// The case folders under casesDir, sorted.
inline std::vector<std::string> CaseNames(const std::filesystem::path& casesDir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(casesDir)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A case folder's name as a test name: every character but letters and digits becomes "_".
inline std::string CaseTestName(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}
