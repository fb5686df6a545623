// Placeholder until this command is built: it does nothing yet.
#include "files/RealText.h"

void PutReal(TextChannel&, Extended, int, int) {}
Extended GetReal(TextChannel&) { return 0; }
Extended ParseReal(std::string_view, int& errorPosition) { errorPosition = 1; return 0; }
