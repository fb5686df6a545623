#pragma once
#include "numbers/Real6.h"

// Command "R": "Enter multiplier of raw data: ", a real into multiplier, the rest of the line
// skipped.
void AskRawMultiplier(Real6& multiplier);
