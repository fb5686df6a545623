// Placeholder until this command is built: it does nothing yet.
#include "editing/Calibration.h"

void Calibrate(Real6, std::int16_t, CoordColumn&, CoordColumn&, CoordColumn&, CoordColumn&, int) {}
