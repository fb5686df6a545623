/*
 * Picks the I/O code that fits the operation under way from a row of three, and puts codes into
 * words for messages.
 */
#include "platform/IoErrorCodes.h"

std::uint16_t IoCodeFor(const IoCodesByDirection& codes, IoDirection direction) {
  switch (direction) {
    case IoDirection::kOpen:
      return codes.onOpen;
    case IoDirection::kRead:
      return codes.onRead;
    case IoDirection::kWrite:
      return codes.onWrite;
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new direction is left out.
  return io_code::kGeneralFailure;
}

std::string_view IoCodeReason(std::uint16_t code) {
  switch (code) {
    case io_code::kFileNotFound:
      return "no such file";
    case io_code::kPathNotFound:
      return "no such folder";
    case io_code::kTooManyFiles:
      return "too many files open";
    case io_code::kAccessDenied:
      return "access denied";
    case io_code::kReadPastEnd:
      return "it cannot be read to its end";
    case io_code::kDiskFull:
      return "the disk is full";
    case io_code::kNotOpen:
      return "it is not open";
    case io_code::kBadNumber:
      return "it holds a value that is no number";
    default:
      return "the device failed";
  }
}
