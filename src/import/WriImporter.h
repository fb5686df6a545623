#pragma once
#include "import/ImportState.h"
#include "workspace/Shape.h"

// One whole import of a .wri source text, console dialogue included, one shape file per group.
void ImportWri(Import& im, const Shape& target);
