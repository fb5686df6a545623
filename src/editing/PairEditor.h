#pragma once
#include "runtime/Runtime.h"
#include "workspace/Shape.h"

// The pair table in blocks of ten, then the one-pair editor until an index above 60.
void EditPairs(Runtime& rt, PairColumns pairs);
