// Placeholder until this command is built: it does nothing yet.
#include "shell/HelpScreen.h"

void ShowHelp() {}
