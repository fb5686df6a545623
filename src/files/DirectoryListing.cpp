#include "files/DirectoryListing.h"

#include "platform/DirectorySearch.h"
#include "runtime/FixedString.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kFirstLineEndSite = {unit::kDirectoryListing, 1};
constexpr FailureSite kNameSite = {unit::kDirectoryListing, 2};
constexpr FailureSite kLastLineEndSite = {unit::kDirectoryListing, 3};

constexpr int kFieldWidth = 16;

using PatternText = FixedString<12>;

DirectorySearch search;

}  // namespace

void ListDirectory(std::string_view pattern) {
  TextChannel& out = StandardOutput();
  const PatternText cut = pattern;  // a longer pattern loses its end
  PutLineEnd(out);
  CheckIo(kFirstLineEndSite);
  for (bool found = search.FindFirst(cut); found; found = search.FindNext()) {
    std::string_view name = search.Name();
    PutText(out, name);
    PutChar(out, ' ', kFieldWidth - static_cast<int>(name.size()));
    CheckIo(kNameSite);
  }
  PutLineEnd(out);
  CheckIo(kLastLineEndSite);
}
