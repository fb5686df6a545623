// Placeholder until this command is built: it does nothing yet.
#include "files/DirectoryListing.h"

void ListDirectory(std::string_view) {}
