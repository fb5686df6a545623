#include "editing/KeyboardEntry.h"

#include "numbers/RealText.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {
constexpr FailureSite kNamePromptSite = {unit::kKeyboardEntry, 1};
constexpr FailureSite kNameReadSite = {unit::kKeyboardEntry, 2};
constexpr FailureSite kSourcePromptSite = {unit::kKeyboardEntry, 3};
constexpr FailureSite kSourceReadSite = {unit::kKeyboardEntry, 4};
constexpr FailureSite kNotImplementedSite = {unit::kKeyboardEntry, 5};
constexpr FailureSite kCountPromptSite = {unit::kKeyboardEntry, 6};
constexpr FailureSite kCountReadSite = {unit::kKeyboardEntry, 7};
constexpr FailureSite kCountCutSite = {unit::kKeyboardEntry, 8};
constexpr FailureSite kPairPromptSite = {unit::kKeyboardEntry, 9};
constexpr FailureSite kStoreXSite = {unit::kKeyboardEntry, 10};
constexpr FailureSite kStoreYSite = {unit::kKeyboardEntry, 11};
constexpr FailureSite kPairReadSite = {unit::kKeyboardEntry, 12};
constexpr FailureSite kDroppedPromptSite = {unit::kKeyboardEntry, 13};
constexpr FailureSite kDroppedReadSite = {unit::kKeyboardEntry, 14};

void WritePairPrompt(int i, FailureSite site) {
  TextChannel& out = StandardOutput();
  PutInteger(out, i);
  PutText(out, ": ");
  CheckIo(site);
}

void ReadPair(int i, CoordColumn& x, CoordColumn& y) {
  WritePairPrompt(i, kPairPromptSite);
  TextChannel& in = StandardInput();
  x[i] = ToReal6(GetReal(in), kStoreXSite);
  y[i] = ToReal6(GetReal(in), kStoreYSite);
  SkipLine(in);
  CheckIo(kPairReadSite);
}

// A pair typed beyond the capacity of a column: read (a bad number still stops the run) and
// dropped, so that a keyboard script stays in step.
void DropPair(int i) {
  WritePairPrompt(i, kDroppedPromptSite);
  TextChannel& in = StandardInput();
  GetReal(in);
  GetReal(in);
  SkipLine(in);
  CheckIo(kDroppedReadSite);
}

void ReadCount(std::int16_t& count) {
  PutText(StandardOutput(), "# of coordinates, n= ");
  CheckIo(kCountPromptSite);
  TextChannel& in = StandardInput();
  count = LowWord(GetInteger(in));
  SkipLine(in);
  CheckIo(kCountReadSite);
}

// A count above the capacity of a column is cut to it; the pairs beyond are read and dropped.
void ReadPairs(std::int16_t& count, CoordColumn& x, CoordColumn& y) {
  ReadCount(count);
  const int typed = count;
  if (typed > kColumnCapacity) {
    static_assert(kColumnCapacity == 60, "the notice names the capacity");
    PrintLine("only the first 60 pairs are kept", kCountCutSite);
    count = kColumnCapacity;
  }
  ShapeWorkspace& w = workspace;
  for (w.pairIndex = 1; w.pairIndex <= count; ++w.pairIndex) ReadPair(w.pairIndex, x, y);
  for (int i = kColumnCapacity + 1; i <= typed; ++i) DropPair(i);
}

}  // namespace

void AskFileName(NameText& name) {
  PutText(StandardOutput(), "Enter drive#:filename: ");
  CheckIo(kNamePromptSite);
  TextChannel& in = StandardInput();
  GetText(in, name);
  SkipLine(in);
  CheckIo(kNameReadSite);
}

void EnterPairs(std::int16_t& count, CoordColumn& x, CoordColumn& y) {
  PutText(StandardOutput(), "Input from textfile (.txt) or keyboard? <T/K/exit>: ");
  CheckIo(kSourcePromptSite);
  // Any answer but K loses the points of this kind: the count is cleared before the answer.
  count = 0;
  TextChannel& in = StandardInput();
  // The answer is kept as the command letter: one beginning with "Z" ends the run afterwards.
  char& answer = workspace.commandLetter;
  answer = GetChar(in);
  SkipLine(in);
  CheckIo(kSourceReadSite);
  if (answer == 'K' || answer == 'k') {
    ReadPairs(count, x, y);
  } else if (answer == 'T' || answer == 't') {
    PrintLine("not implemented yet!", kNotImplementedSite);
  }
}
