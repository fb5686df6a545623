#include "editing/PairEditor.h"

#include <algorithm>

#include "runtime/CheckedReal.h"
#include "runtime/Correction.h"
#include "runtime/RealChannel.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {
constexpr FailureSite kIndexLineSite = {unit::kPairEditor, 1};
constexpr FailureSite kXLineSite = {unit::kPairEditor, 2};
constexpr FailureSite kYLineSite = {unit::kPairEditor, 3};
constexpr FailureSite kEmptyLineSite = {unit::kPairEditor, 4};
constexpr FailureSite kIndexPromptSite = {unit::kPairEditor, 5};
constexpr FailureSite kIndexReadSite = {unit::kPairEditor, 6};
constexpr FailureSite kCurrentPairSite = {unit::kPairEditor, 7};
constexpr FailureSite kNewPairPromptSite = {unit::kPairEditor, 8};
constexpr FailureSite kStoreXSite = {unit::kPairEditor, 9};
constexpr FailureSite kStoreYSite = {unit::kPairEditor, 10};
constexpr FailureSite kNewPairReadSite = {unit::kPairEditor, 11};

constexpr int kBlockSize = 10;

// One line of a block: the indexes first to last in fields of 7.
void WriteIndexLine(Runtime& rt, int first, int last) {
  TextChannel& out = rt.out;
  for (int k = first; k <= last; ++k) PutInteger(out, k, 7);
  PutLineEnd(out);
  CheckIo(rt, kIndexLineSite);
}

// One line of a block: the values of entries first to last as reals (7, 1).
void WriteValueLine(Runtime& rt, const CoordColumn& column, int first, int last, FailureSite site) {
  TextChannel& out = rt.out;
  for (int k = first; k <= last; ++k) PutReal(out, ToExtended(column[k]), 7, 1);
  PutLineEnd(out);
  CheckIo(rt, site);
}

// Blocks of ten pairs, as many as count / 10 + 1 (rounded toward zero), so a count that is a
// multiple of ten ends in an empty block and a count of -10 or less gives no table. A count
// above the capacity of a column is listed as the capacity.
void WriteTable(Runtime& rt, std::int16_t count, const CoordColumn& x, const CoordColumn& y) {
  const int listed = std::min<int>(count, kColumnCapacity);
  const int blocks = listed / kBlockSize + 1;
  for (int b = 1; b <= blocks; ++b) {
    const int first = kBlockSize * (b - 1) + 1;
    const int last = std::min(first + kBlockSize - 1, listed);  // below first: an empty block
    WriteIndexLine(rt, first, last);
    WriteValueLine(rt, x, first, last, kXLineSite);
    WriteValueLine(rt, y, first, last, kYLineSite);
    PutLineEnd(rt.out);
    CheckIo(rt, kEmptyLineSite);
  }
}

std::int16_t AskIndex(Runtime& rt) {
  std::int16_t index = 0;
  AskAgainOnMistake(rt, [&] {
    PutText(rt.out, "index of pair to change ( >60 exits ):");
    CheckIo(rt, kIndexPromptSite);
    TextChannel& in = rt.in;
    index = LowWord(GetInteger(in));
    SkipLine(in);
    CheckIo(rt, kIndexReadSite);
  });
  return index;
}

void ChangePair(Runtime& rt, int i, CoordColumn& x, CoordColumn& y) {
  TextChannel& out = rt.out;
  PutText(out, " current X-Y: ");
  PutReal(out, ToExtended(x[i]), 9, 2);
  PutReal(out, ToExtended(y[i]), 9, 2);
  PutLineEnd(out);
  CheckIo(rt, kCurrentPairSite);
  const Real6 oldX = x[i];
  const Real6 oldY = y[i];
  AskAgainOnMistake(rt, [&] {
    x[i] = oldX;
    y[i] = oldY;
    PutText(out, "new X-Y pair: ");
    CheckIo(rt, kNewPairPromptSite);
    TextChannel& in = rt.in;
    x[i] = ToReal6(rt, GetReal(in), kStoreXSite);
    y[i] = ToReal6(rt, GetReal(in), kStoreYSite);
    SkipLine(in);
    CheckIo(rt, kNewPairReadSite);
  });
}

}  // namespace

void EditPairs(Runtime& rt, PairColumns pairs) {
  CoordColumn& x = pairs.x;
  CoordColumn& y = pairs.y;
  WriteTable(rt, pairs.count, x, y);
  for (;;) {
    const int index = AskIndex(rt);
    // Any index from 1 to 60 is edited, also one beyond the count. An index below 1 leaves the
    // editor as one above 60 does; so does the end of input, where the index reads as 0.
    if (index < 1 || index > kColumnCapacity) return;
    ChangePair(rt, index, x, y);
  }
}
