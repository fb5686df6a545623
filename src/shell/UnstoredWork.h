#pragma once
// At a terminal, work is not lost without a question: the shapes changed since they were last
// stored or restored are known, and leaving the run with any of them asks first.

#include "shell/Program.h"
#include "workspace/Shape.h"

// A command on shape ended well: the shape has unstored changes when it differs from before (the
// workspace as the command found it).
void NoteChanges(Program& p, const Shape& shape, ShapeWorkspace& before);
// The shape matches its file: it was stored or restored.
void NoteStored(Program& p, const Shape& shape);
// The workspace was started afresh: nothing is left to store.
void ForgetChanges(Program& p);

// True when the run may end: no shape has unstored changes, or, told which shape holds them
// (its name and counts), the person answers yes (Ctrl-D at the question is yes as well).
bool LeaveConfirmed(Program& p);
