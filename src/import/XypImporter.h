#pragma once
#include "import/ImportState.h"
#include "workspace/Shape.h"

// One whole import of a .xyp source text, console dialogue included, one shape file per record.
void ImportXyp(Import& im, const Shape& target);
