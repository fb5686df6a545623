// Placeholder until this command is built: it does nothing yet.
#include "files/FailureReport.h"

void ArmFailureReport() {}
void FailureReport() {}
