// Placeholder until this command is built: it does nothing yet.
#include "import/WriImporter.h"

void WriImporter(CoordColumn&, CoordColumn&, CoordColumn&, CoordColumn&, std::int16_t&,
                 std::int16_t&, NameText&) {}
