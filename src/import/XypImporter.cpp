// Placeholder until this command is built: it does nothing yet.
#include "import/XypImporter.h"

void XypImporter(CoordColumn&, CoordColumn&, CoordColumn&, CoordColumn&, std::int16_t&, std::int16_t&, NameText&) {}
