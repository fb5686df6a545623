// Placeholder until this command is built: it does nothing yet.
#include "shell/Menu.h"

void ShowMenu() {}
