// Placeholder until this command is built: it does nothing yet.
#include "files/ShapeFile.h"

void StoreShape(const CoordColumn&, const CoordColumn&, const CoordColumn&, const CoordColumn&, std::int16_t, std::int16_t, const NameText&) {}
void RestoreShape(CoordColumn&, CoordColumn&, CoordColumn&, CoordColumn&, std::int16_t&, std::int16_t&, const NameText&) {}
