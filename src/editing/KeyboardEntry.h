#pragma once
#include "runtime/Runtime.h"
#include "workspace/Shape.h"

// "Enter drive#:filename: ", then the rest of the line (at most 255 characters) into name.
void AskFileName(Runtime& rt, NameText& name);
// The T/K/exit question (its answer kept in workspace.commandLetter), then a count and that
// many X-Y pairs into the columns.
void EnterPairs(Runtime& rt, ShapeWorkspace& workspace, PairColumns pairs);
