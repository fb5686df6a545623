#pragma once
// The program's I/O codes, as the failure notice shows them; posix/ErrorCodes.h and
// win32/ErrorCodes.h turn the system's errors into them.

#include <cstdint>
#include <string_view>

enum class IoDirection { kOpen, kRead, kWrite };

namespace io_code {
inline constexpr std::uint16_t kFileNotFound = 2;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kTooManyFiles = 4;
inline constexpr std::uint16_t kAccessDenied = 5;
// A read that met the end of a file or an error (no stream of the program gives it today).
inline constexpr std::uint16_t kReadPastEnd = 100;
inline constexpr std::uint16_t kDiskFull = 101;
inline constexpr std::uint16_t kNotOpen = 103;
inline constexpr std::uint16_t kBadNumber = 106;
// Device errors: 150 + the device error number.
inline constexpr std::uint16_t kWriteProtected = 150;
inline constexpr std::uint16_t kDriveNotReady = 152;
inline constexpr std::uint16_t kWriteFault = 160;
inline constexpr std::uint16_t kReadFault = 161;
inline constexpr std::uint16_t kGeneralFailure = 162;
// Not a failure: a console stream's answer when the interrupt key was pressed. The text channel
// hands it to the I/O status, whose run halts at once.
inline constexpr std::uint16_t kInterrupted = 0xFFFF;
}  // namespace io_code

// The codes one error of the system gives, by what was being done (the tables of
// posix/ErrorCodes.cpp and win32/ErrorCodes.cpp).
struct IoCodesByDirection {
  std::uint16_t onOpen;
  std::uint16_t onRead;
  std::uint16_t onWrite;
};

// The code of codes for direction.
std::uint16_t IoCodeFor(const IoCodesByDirection& codes, IoDirection direction);

// What went wrong, in a few words, for a message about the file ("no such file", "access
// denied", "the disk is full"); every device error is "the device failed".
std::string_view IoCodeReason(std::uint16_t code);
