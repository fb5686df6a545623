#include "editing/KeyboardEntry.h"

#include "runtime/CheckedReal.h"
#include "runtime/Correction.h"
#include "runtime/RealChannel.h"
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

void WritePairPrompt(Runtime& rt, int i, FailureSite site) {
  TextChannel& out = rt.out;
  PutInteger(out, i);
  PutText(out, ": ");
  CheckIo(rt, site);
}

void ReadPair(Runtime& rt, int i, CoordColumn& x, CoordColumn& y) {
  const Real6 oldX = x[i];
  const Real6 oldY = y[i];
  AskAgainOnMistake(rt, [&] {
    x[i] = oldX;
    y[i] = oldY;
    WritePairPrompt(rt, i, kPairPromptSite);
    TextChannel& in = rt.in;
    x[i] = ToReal6(rt, GetReal(in), kStoreXSite);
    y[i] = ToReal6(rt, GetReal(in), kStoreYSite);
    SkipLine(in);
    CheckIo(rt, kPairReadSite);
  });
}

// A pair typed beyond the capacity of a column: read (a bad number still stops the run) and
// dropped, so that a keyboard script stays in step.
void DropPair(Runtime& rt, int i) {
  AskAgainOnMistake(rt, [&] {
    WritePairPrompt(rt, i, kDroppedPromptSite);
    TextChannel& in = rt.in;
    GetReal(in);
    GetReal(in);
    SkipLine(in);
    CheckIo(rt, kDroppedReadSite);
  });
}

void ReadCount(Runtime& rt, std::int16_t& count) {
  const std::int16_t old = count;
  AskAgainOnMistake(rt, [&] {
    count = old;
    PutText(rt.out, "# of coordinates, n= ");
    CheckIo(rt, kCountPromptSite);
    TextChannel& in = rt.in;
    count = LowWord(GetInteger(in));
    SkipLine(in);
    CheckIo(rt, kCountReadSite);
  });
}

// A count above the capacity of a column is cut to it; the pairs beyond are read and dropped.
void ReadPairs(Runtime& rt, std::int16_t& count, CoordColumn& x, CoordColumn& y) {
  ReadCount(rt, count);
  const int typed = count;
  if (typed > kColumnCapacity) {
    static_assert(kColumnCapacity == 60, "the notice names the capacity");
    PrintLine(rt, "only the first 60 pairs are kept", kCountCutSite);
    count = kColumnCapacity;
  }
  for (int i = 1; i <= count; ++i) ReadPair(rt, i, x, y);
  for (int i = kColumnCapacity + 1; i <= typed; ++i) DropPair(rt, i);
}

}  // namespace

void AskFileName(Runtime& rt, NameText& name) {
  PutText(rt.out, "Enter drive#:filename: ");
  CheckIo(rt, kNamePromptSite);
  TextChannel& in = rt.in;
  in.NextLineIs(LineKind::kFileName);
  GetText(in, name);
  SkipLine(in);
  CheckIo(rt, kNameReadSite);
}

void EnterPairs(Runtime& rt, ShapeWorkspace& workspace, PairColumns pairs) {
  std::int16_t& count = pairs.count;
  PutText(rt.out, "Input from textfile (.txt) or keyboard? <T/K/exit>: ");
  CheckIo(rt, kSourcePromptSite);
  // Any answer but K loses the points of this kind: the count is cleared before the answer.
  const std::int16_t before = count;
  count = 0;
  TextChannel& in = rt.in;
  // The answer is kept as the command letter: one beginning with "Z" ends the run afterwards.
  char& answer = workspace.commandLetter;
  answer = GetChar(in);
  // At a terminal the answer is its line, an empty one too.
  if (rt.correcting) {
    in.FinishLine();
  } else {
    SkipLine(in);
  }
  CheckIo(rt, kSourceReadSite);
  if (answer == 'K' || answer == 'k') {
    ReadPairs(rt, count, pairs.x, pairs.y);
  } else {
    if (answer == 'T' || answer == 't') PrintLine(rt, "not implemented yet!", kNotImplementedSite);
    // At a terminal only K changes the points: T and "exit" leave them as they were.
    if (rt.correcting) count = before;
  }
}
