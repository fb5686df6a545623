#pragma once
#include <string_view>

// The ordinary files that match a wildcard pattern (cut to 12 characters), in 16-column fields.
void ListDirectory(std::string_view pattern);
