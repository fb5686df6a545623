#pragma once
// The ten-line menu and status screen.

#include "runtime/Runtime.h"
#include "workspace/ShapeWorkspace.h"

void ShowMenu(Runtime& rt, const ShapeWorkspace& workspace);
