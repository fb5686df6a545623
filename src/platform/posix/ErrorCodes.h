#pragma once
// How the errors Linux reports become the program's I/O codes.

#include <cstdint>

#include "platform/IoErrorCodes.h"

// The code for errno err met while doing direction on the file name (name may be null).
std::uint16_t IoCodeFromErrno(int err, IoDirection direction, const char* name = nullptr);
