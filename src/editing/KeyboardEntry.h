#pragma once
#include <cstdint>

#include "workspace/ShapeWorkspace.h"

// "Enter drive#:filename: ", then the rest of the line (at most 255 characters) into name.
void AskFileName(NameText& name);
// The T/K/exit question (its answer kept in workspace.commandLetter), then a count and that
// many X-Y pairs into the columns.
void EnterPairs(std::int16_t& count, CoordColumn& x, CoordColumn& y);
