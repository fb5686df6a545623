/*
 * Guards the store and restore commands at a terminal before handing the shape to StoreShape or
 * RestoreShape. A store first refuses a nameless shape, then compares the counts already in the
 * file with those about to be written, and asks only when either would shrink. Both paths end in
 * NoteStored, so the mark for unstored changes is cleared only after the file work has returned.
 */
#include "shell/TerminalStore.h"

#include <algorithm>

#include "editing/KeyboardEntry.h"
#include "files/ShapeFile.h"
#include "runtime/Question.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "shell/UnstoredWork.h"

namespace {

constexpr FailureSite kNoNameSite = {unit::kTerminalStore, 1};
constexpr FailureSite kCountsSite = {unit::kTerminalStore, 2};
constexpr FailureSite kKeptSite = {unit::kTerminalStore, 3};
constexpr FailureSite kEmptyNameSite = {unit::kTerminalStore, 4};

// A count as the store writes it.
int Stored(std::int16_t count) {
  // The columns have 60 entries, so a count of 75 is taken as 60 and one of -3 as 0. The
  // comparison and the question both use this value, so they cannot disagree.
  return std::clamp<int>(count, 0, kColumnCapacity);
}

void PutName(TextChannel& out, const NameText& name) {
  PutText(out, "\"");
  PutText(out, name);
  PutText(out, "\"");
}

// "FILE" holds 4 data points and 0 enhancement points; the store writes 2 and 0
bool ReplaceAnswered(Program& p, const Shape& shape, int heldData, int heldEnh) {
  TextChannel& out = p.rt.out;
  PutName(out, shape.name);
  PutText(out, " holds ");
  PutInteger(out, heldData);
  PutText(out, " data and ");
  PutInteger(out, heldEnh);
  PutText(out, " enhancement points; the store writes ");
  PutInteger(out, Stored(shape.dataCount));
  PutText(out, " and ");
  PutInteger(out, Stored(shape.enhCount));
  PutLineEnd(out);
  CheckIo(p.rt, kCountsSite);
  if (AskYesNo(p.rt, "replace it?", false)) return true;
  PutText(out, "nothing stored: ");
  PutName(out, shape.name);
  PutText(out, " is as it was");
  PutLineEnd(out);
  CheckIo(p.rt, kKeptSite);
  return false;
}

}  // namespace

void StoreAtTerminal(Program& p, const Shape& shape) {
  if (shape.name.Empty()) {
    PrintLine(p.rt,
              shape.number == 1 ? "shape-1 has no file name: A or X gives it one"
                                : "shape-2 has no file name: B or Y gives it one",
              kNoNameSite);
    return;
  }
  std::int16_t heldData = 0;
  std::int16_t heldEnh = 0;
  // The order matters: the question comes last, so it is asked only when counts were read and one
  // exceeds what will be written. A file with 4 data points against a shape with 2 asks; 2 against
  // 4 stores at once.
  if (PeekStoredCounts(*p.files, shape.name, heldData, heldEnh) &&
      (heldData > Stored(shape.dataCount) || heldEnh > Stored(shape.enhCount)) &&
      !ReplaceAnswered(p, shape, heldData, heldEnh))
    return;
  StoreShape(p.rt, *p.files, shape);
  NoteStored(p, shape);
}

void RestoreAtTerminal(Program& p, const Shape& shape) {
  for (;;) {
    // The shape is const but its name is a reference, so the answer lands in the caller's name
    // text, which the loop then tests.
    AskFileName(p.rt, shape.name);
    if (!shape.name.Empty()) break;
    PrintLine(p.rt, "an empty name is no file at a terminal; please type a file name",
              kEmptyNameSite);
  }
  RestoreShape(p.rt, *p.files, shape);
  NoteStored(p, shape);
}
