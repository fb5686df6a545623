#include "platform/IoErrorCodes.h"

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
