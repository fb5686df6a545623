#pragma once
// How the errors Windows reports (GetLastError) become the program's I/O codes, the same codes
// the Linux build gives for the same failures.

#include <cstdint>

#include "platform/IoErrorCodes.h"

// The code for the Windows error err met while doing direction.
std::uint16_t IoCodeFromWin32Error(unsigned long err, IoDirection direction);

// The code for GetLastError() now.
std::uint16_t IoCodeFromLastError(IoDirection direction);
