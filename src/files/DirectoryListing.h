#pragma once
#include <string_view>

#include "platform/FileSystem.h"
#include "runtime/Runtime.h"

// The ordinary files that match a wildcard pattern (cut to 12 characters), in 16-column fields.
void ListDirectory(Runtime& rt, FileSystem& files, std::string_view pattern);
