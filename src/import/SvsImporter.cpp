// Placeholder until this command is built: it does nothing yet.
#include "import/SvsImporter.h"

void SvsImporter(CoordColumn&, CoordColumn&, CoordColumn&, CoordColumn&, std::int16_t&, std::int16_t&, NameText&) {}
