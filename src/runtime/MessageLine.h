#pragma once
// A line of a message on the standard error, joined in a buffer of a fixed size: what does not
// fit is left off. Texts from the input or from file names are quoted and made printable.

#include <cstdio>
#include <string_view>

class MessageLine {
 public:
  MessageLine(char* out, int capacity) : out_(out), capacity_(capacity) {}
  void Add(std::string_view text) {
    for (char c : text) Add(c);
  }
  void Add(char c) {
    if (length_ < capacity_) out_[length_++] = c;
  }
  void AddNumber(long value) {
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%ld", value);
    Add(std::string_view(digits, static_cast<std::size_t>(n)));
  }
  // The text between quotes: a quote and a backslash as \" and \\, every byte outside 32 to 126
  // as \xNN, and "..." before the closing quote when the text was cut.
  //   AddQuoted("1 x\t", false) -> "1 x\x09"
  void AddQuoted(std::string_view text, bool cut) {
    Add('"');
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        Add('\\');
        Add(c);
      } else if (byte < 32 || byte > 126) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        Add(escape);
      } else {
        Add(c);
      }
    }
    if (cut) Add("...");
    Add('"');
  }
  int Length() const { return length_; }

 private:
  char* out_;
  int capacity_;
  int length_ = 0;
};
