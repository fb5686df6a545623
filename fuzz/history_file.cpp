// The line editor's history file holding arbitrary bytes (it lies outside the program's care:
// another version, another program or the user may have written it). Loaded, it gives its last
// 1000 lines, each cut to 1024 bytes, and is cut to them; loaded again it gives the same lines;
// a line added then is the last line of the next load.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/posix/HistoryFile.h"

namespace {

using Lines = std::vector<std::string>;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

Lines Load(HistoryFile& history) {
  Lines lines;
  history.Load([&](const std::uint8_t* line, int length) {
    if (length < 0 || length > kHistoryLineCapacity) Fail("a line longer than the capacity");
    lines.emplace_back(reinterpret_cast<const char*>(line), static_cast<std::size_t>(length));
  });
  return lines;
}

// The lines a file of these bytes holds: parted by line feeds, the last one kept even without
// its line feed, each cut to the capacity, the last kHistoryCapacity of them.
Lines Expected(std::string_view bytes) {
  Lines lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    lines.emplace_back(line.substr(0, kHistoryLineCapacity));
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  if (lines.size() > kHistoryCapacity) lines.erase(lines.begin(), lines.end() - kHistoryCapacity);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterEmptyScratchFolder();
  static const std::string state = [] {
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr) Fail("no working folder");
    return std::string(folder) + "/state";
  }();
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  std::filesystem::remove_all(state);
  std::filesystem::create_directories(state + "/vordix");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(state + "/vordix/history", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(size));

  HistoryFile history;
  if (!history.Locate("history")) Fail("no place for the history");
  const Lines loaded = Load(history);
  if (loaded != Expected(bytes)) Fail("the lines loaded are not the file's last lines");
  HistoryFile again;
  again.Locate("history");
  if (Load(again) != loaded) Fail("a second load gives other lines");

  const std::string typed = "x 1.5";
  history.Append(reinterpret_cast<const std::uint8_t*>(typed.data()),
                 static_cast<int>(typed.size()));
  Lines expected = loaded;
  if (expected.empty() || expected.back() != typed) expected.push_back(typed);
  if (expected.size() > kHistoryCapacity) expected.erase(expected.begin());
  HistoryFile next;
  next.Locate("history");
  if (Load(next) != expected) Fail("the line added is not the last line loaded");
  return 0;
}
