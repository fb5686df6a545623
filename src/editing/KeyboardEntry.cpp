// Placeholder until this command is built: it does nothing yet.
#include "editing/KeyboardEntry.h"

void AskFileName(NameText&) {}
void EnterPairs(std::int16_t&, CoordColumn&, CoordColumn&) {}
