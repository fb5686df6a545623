#include "files/DirectoryListing.h"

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
  for (bool found = files.FindFirst(cut); found; found = files.FindNext()) {
    std::string_view name = files.FoundName();
    PutText(out, name);
    PutChar(out, ' ', kFieldWidth - static_cast<int>(name.size()));
    CheckIo(rt, kNameSite);
  }
  PutLineEnd(out);
  CheckIo(rt, kLastLineEndSite);
}
