#pragma once
#include "numbers/Real6.h"
#include "runtime/Runtime.h"

// Command "R": "Enter multiplier of raw data: ", a real into multiplier, the rest of the line
// skipped.
void AskRawMultiplier(Runtime& rt, Real6& multiplier);
