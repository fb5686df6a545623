#pragma once
// Length-prefixed text of single-byte characters with a fixed capacity (at most 255).
// Every assignment or join beyond the capacity is cut there without notice, e.g.
//   FixedString<3> tag; tag = "$$ NAME";   // tag holds "$$ "
// The text remembers that it lost characters (WasCut), so that a cut name is never used as a
// name: tag.WasCut() is true; a later assignment that fits makes it whole again.
// Positions are 1-based, as in the texts the program reads.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

template <std::size_t Capacity>
class FixedString {
  static_assert(Capacity >= 1 && Capacity <= 255, "texts hold at most 255 characters");

 public:
  static constexpr int kCapacity = static_cast<int>(Capacity);

  constexpr FixedString() = default;
  FixedString(std::string_view text) { Assign(text); }  // NOLINT: texts convert as they assign
  FixedString(const char* text) { Assign(text); }       // NOLINT

  FixedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  FixedString& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  // A cut text stays cut in a copy.
  template <std::size_t Other>
  FixedString& operator=(const FixedString<Other>& other) {
    Assign(other.View());
    cut_ = cut_ || other.WasCut();
    return *this;
  }

  int Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  const char* Data() const { return chars_; }
  std::string_view View() const { return {chars_, length_}; }
  operator std::string_view() const { return View(); }  // NOLINT

  // Character at 1-based position p (1 <= p <= Length()).
  char At(int p) const { return chars_[p - 1]; }
  char First() const { return chars_[0]; }
  char Last() const { return chars_[length_ - 1]; }

  // The content lost characters: an assignment or a join went beyond the capacity, or a reader
  // left characters of its line behind (MarkCut). Deleting or truncating changes nothing here.
  bool WasCut() const { return cut_; }
  void MarkCut() { cut_ = true; }

  void Clear() {
    length_ = 0;
    cut_ = false;
  }
  void Assign(std::string_view text) {
    cut_ = text.size() > Capacity;
    length_ = static_cast<std::uint8_t>(cut_ ? Capacity : text.size());
    if (length_ != 0) std::memmove(chars_, text.data(), length_);  // an empty view may hold null
  }
  // The same for a text that is no part of this one: copied, not moved.
  void AssignApart(std::string_view text) {
    cut_ = text.size() > Capacity;
    length_ = static_cast<std::uint8_t>(cut_ ? Capacity : text.size());
    if (length_ != 0) std::memcpy(chars_, text.data(), length_);
  }
  // Joins text behind the content, keeping at most the capacity.
  void Append(std::string_view text) {
    std::size_t room = Capacity - length_;
    std::size_t n = text.size() < room ? text.size() : room;
    if (n != 0) std::memmove(chars_ + length_, text.data(), n);
    length_ = static_cast<std::uint8_t>(length_ + n);
    cut_ = cut_ || n < text.size();
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }

  // Removes count characters from 1-based position p, clipped to the text.
  void Delete(int p, int count) {
    if (p < 1 || p > length_ || count <= 0) return;
    if (count > length_ - p + 1) count = length_ - p + 1;
    std::memmove(chars_ + p - 1, chars_ + p - 1 + count, length_ - (p - 1) - count);
    length_ = static_cast<std::uint8_t>(length_ - count);
  }
  // Keeps the first n characters (n clipped to 0 .. Length()).
  void Truncate(int n) {
    if (n < 0) n = 0;
    if (n < length_) length_ = static_cast<std::uint8_t>(n);
  }

 private:
  std::uint8_t length_ = 0;
  bool cut_ = false;
  char chars_[Capacity] = {};
};

// The part of a text from 1-based position start, count characters long: a start below 1 counts
// as 1, a start beyond the end or a negative count gives the empty text, a count running past the
// end stops at the end.
inline std::string_view SubText(std::string_view text, int start, int count) {
  if (start < 1) start = 1;
  int length = static_cast<int>(text.size());
  if (start > length || count <= 0) return {};
  if (count > length - start + 1) count = length - start + 1;
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

// 1-based position of the first occurrence of a non-empty pattern, or 0.
inline int FindText(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return 0;
  std::size_t at = text.find(pattern);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
