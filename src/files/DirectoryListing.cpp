#include "files/DirectoryListing.h"

#include <algorithm>

#include "runtime/FixedString.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kFirstLineEndSite = {unit::kDirectoryListing, 1};
constexpr FailureSite kNameSite = {unit::kDirectoryListing, 2};
constexpr FailureSite kLastLineEndSite = {unit::kDirectoryListing, 3};

constexpr int kFieldWidth = 16;

using PatternText = FixedString<12>;

}  // namespace

void ListDirectory(Runtime& rt, FileSystem& files, std::string_view pattern) {
  TextChannel& out = rt.out;
  const PatternText cut = pattern;  // a longer pattern loses its end
  PutLineEnd(out);
  CheckIo(rt, kFirstLineEndSite);
  // At a terminal the fields are put on lines as wide as its window, a line ending between
  // two fields; elsewhere they follow one another on one line.
  int rows = 0;
  int columns = 0;
  const bool breakLines = rt.correcting && out.WindowSize(rows, columns);
  int used = 0;
  for (bool found = files.FindFirst(cut); found; found = files.FindNext()) {
    std::string_view name = files.FoundName();
    const int field = std::max(kFieldWidth, static_cast<int>(name.size()) + 1);
    if (breakLines && used > 0 && used + field > columns) {
      PutLineEnd(out);
      used = 0;
    }
    used += field;
    PutText(out, name);
    PutChar(out, ' ', kFieldWidth - static_cast<int>(name.size()));
    CheckIo(rt, kNameSite);
  }
  PutLineEnd(out);
  CheckIo(rt, kLastLineEndSite);
}
