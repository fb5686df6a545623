/*
 * Keeps one changed mark per shape and asks before a run ends with a mark set. NoteChanges sets a
 * mark by comparing a shape with a workspace copy from before the command, so that copy must be
 * taken before the command runs. NoteStored and ForgetChanges clear marks, and LeaveConfirmed
 * reads them.
 */
#include "shell/UnstoredWork.h"

#include <cstring>

#include "runtime/Question.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kShapeLineSite = {unit::kUnstoredWork, 1};

// Compares the bytes of all 60 entries, whatever the counts say, so a difference beyond the last
// counted pair is a change too.
bool SameColumn(const CoordColumn& a, const CoordColumn& b) {
  for (int i = 1; i <= kColumnCapacity; ++i) {
    if (std::memcmp(a[i].bytes.data(), b[i].bytes.data(), a[i].bytes.size()) != 0) return false;
  }
  return true;
}

bool SameShape(const Shape& a, const Shape& b) {
  return a.name.View() == b.name.View() && a.dataCount == b.dataCount && a.enhCount == b.enhCount &&
         SameColumn(a.dataX, b.dataX) && SameColumn(a.dataY, b.dataY) &&
         SameColumn(a.enhX, b.enhX) && SameColumn(a.enhY, b.enhY);
}

}  // namespace

void NoteChanges(Program& p, const Shape& shape, ShapeWorkspace& before) {
  // The mark is only ever set here: a command that alters nothing must not clear the mark left by
  // an earlier one. Shape numbers start at 1, so shape-2 uses index 1.
  if (!SameShape(shape, ShapeOf(before, shape.number))) p.unstored.changed[shape.number - 1] = true;
}

void NoteStored(Program& p, const Shape& shape) {
  p.unstored.changed[shape.number - 1] = false;
}

void ForgetChanges(Program& p) {
  p.unstored = UnstoredShapes{};
}

bool LeaveConfirmed(Program& p) {
  bool any = false;
  for (int number = 1; number <= 2; ++number) {
    if (!p.unstored.changed[number - 1]) continue;
    any = true;
    const Shape shape = ShapeOf(p.workspace, number);
    TextChannel& out = p.rt.out;
    PutText(out, number == 1 ? "shape-1 " : "shape-2 ");
    if (shape.name.Empty()) {
      PutText(out, "(no name)");
    } else {
      PutText(out, "\"");
      PutText(out, shape.name);
      PutText(out, "\"");
    }
    PutText(out, " has changes not stored: ");
    PutInteger(out, shape.dataCount);
    PutText(out, " data and ");
    PutInteger(out, shape.enhCount);
    PutText(out, " enhancement points");
    PutLineEnd(out);
    CheckIo(p.rt, kShapeLineSite);
  }
  // With no mark set, the short circuit ends the run without a question.
  return !any || AskYesNo(p.rt, "end the run all the same?", true);
}
