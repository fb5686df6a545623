#pragma once
// Stores and restores at a terminal (V, W, X, Y): no shape file goes to the screen or comes from
// the keyboard, and no store throws points away unasked.

#include "shell/Program.h"
#include "workspace/Shape.h"

// Refuses, with a line saying so, a shape without a file name. When the shape's file holds more
// data or enhancement points than the store would write, shows both counts and asks; no keeps
// the file as it is.
void StoreAtTerminal(Program& p, const Shape& shape);
// Asks for the name again while the answer is empty, then restores.
void RestoreAtTerminal(Program& p, const Shape& shape);
