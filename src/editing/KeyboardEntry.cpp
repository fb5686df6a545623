#include "editing/KeyboardEntry.h"

#include "files/Termination.h"
#include "files/TextChannel.h"

namespace {
constexpr FailureSite kNamePromptSite = {unit::kKeyboardEntry, 1};
constexpr FailureSite kNameReadSite = {unit::kKeyboardEntry, 2};
}  // namespace

void AskFileName(NameText& name) {
  PutText(StandardOutput(), "Enter drive#:filename: ");
  CheckIo(kNamePromptSite);
  TextChannel& in = StandardInput();
  GetText(in, name);
  SkipLine(in);
  CheckIo(kNameReadSite);
}

// Placeholder until the keyboard entry of pairs is built: it does nothing yet.
void EnterPairs(std::int16_t&, CoordColumn&, CoordColumn&) {}
