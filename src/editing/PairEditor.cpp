// Placeholder until this command is built: it does nothing yet.
#include "editing/PairEditor.h"

void EditPairs(std::int16_t, CoordColumn&, CoordColumn&) {}
