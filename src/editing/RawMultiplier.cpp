// Placeholder until this command is built: it does nothing yet.
#include "editing/RawMultiplier.h"

void AskRawMultiplier(Real6&) {}
