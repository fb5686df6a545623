/*
 * Decides from the code and the state of the run whether a failure leads to a new try or ends the
 * run.
 */
#include "runtime/CorrectableFailure.h"

#include "platform/IoErrorCodes.h"
#include "runtime/RealFailureCodes.h"

bool IsFileFailure(std::int16_t code) {
  switch (code) {
    case io_code::kFileNotFound:
    case io_code::kPathNotFound:
    case io_code::kTooManyFiles:
    case io_code::kAccessDenied:
    case io_code::kReadPastEnd:
    case io_code::kDiskFull:
    case io_code::kNotOpen:
      return true;
    default:
      return code >= io_code::kWriteProtected && code <= io_code::kGeneralFailure;
  }
}

bool IsMistypedNumber(std::int16_t code) {
  return code == io_code::kBadNumber || code == real_failure::kOverflow;
}

bool IsCorrectable(const Runtime& rt, std::int16_t code) {
  // The channels come before the code: a full disk gives the same code for a file and for standard
  // output, and only the file leaves a way to ask again.
  if (!rt.correcting || rt.in.StreamFailed() || rt.out.StreamFailed()) return false;
  return IsMistypedNumber(code) || IsFileFailure(code);
}
