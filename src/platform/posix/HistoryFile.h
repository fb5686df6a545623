#pragma once
// A file that keeps the lines typed at a terminal from one run to the next:
// $XDG_STATE_HOME/vordix/NAME, else ~/.local/state/vordix/NAME. One line per entry, the
// bytes as the program read them (code page 437), at most kHistoryCapacity entries. It is only
// touched by the line editor, so a run with redirected input never reads or creates it.

#include <cstdint>

inline constexpr int kHistoryCapacity = 1000;
inline constexpr int kHistoryLineCapacity = 1024;  // longer lines are kept cut to this

class HistoryFile {
 public:
  // Finds the place of the file called name from the environment; false when neither variable
  // gives one.
  bool Locate(const char* name);
  const char* Path() const { return path_; }

  // Calls take(line, length) for each of the last kHistoryCapacity lines, oldest first; a file
  // that holds more is cut to those. A missing file gives nothing.
  template <typename Take>
  void Load(Take take) {
    Load(
        +[](void* context, const std::uint8_t* line, int length) {
          (*static_cast<Take*>(context))(line, length);
        },
        &take);
  }
  // Adds a line at the end, creating the folders and the file (for the user alone) when needed;
  // an empty line and a repeat of the line added last are not kept.
  void Append(const std::uint8_t* line, int length);

 private:
  using LineTaker = void (*)(void* context, const std::uint8_t* line, int length);
  void Load(LineTaker take, void* context);
  void CutTo(long skip);

  char path_[4096] = {};
  std::uint8_t last_[kHistoryLineCapacity];
  int lastLength_ = -1;
};
