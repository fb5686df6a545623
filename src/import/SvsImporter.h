#pragma once
#include "import/ImportState.h"
#include "workspace/Shape.h"

// One whole import of a .svs source text, console dialogue included, one shape file per record.
void ImportSvs(Import& im, const Shape& target);
