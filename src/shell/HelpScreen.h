#pragma once
// The 25-line help screen of command "?"; one character read, then the menu.

#include "runtime/Runtime.h"
#include "workspace/ShapeWorkspace.h"

void ShowHelp(Runtime& rt, const ShapeWorkspace& workspace);
