#pragma once
// The I/O status of a run: 0 while no operation has failed since the last statement check, else
// the code of the first failure. While it is not 0, every text operation does nothing. Every
// channel of a run shares the one status of its Runtime.

#include <cstdint>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/IoErrorCodes.h"
#include "runtime/FixedString.h"

struct IoStatus {
  std::uint16_t code = 0;
  // What the interrupt key does: the run's owner halts it at once (and does not come back).
  void (*interruptStop)(void* owner) = nullptr;
  void* owner = nullptr;
  // The name the last file open was given (what a failure on a file names to the user).
  FixedString<79> fileName;
  // Why the program itself refused to open that name, or null when the system gave the code.
  // It stays through the clearing of the code, for the message about the failure.
  const char* refusal = nullptr;
  OpenMode fileMode = OpenMode::kRead;  // and how it was opened

  bool Failed() const { return code != 0; }
  // Records a failure code unless an earlier one is pending.
  void Set(std::uint16_t failure) {
    if (code != 0) return;
    code = failure;
    refusal = nullptr;
  }
  // A name the program does not open: failure is recorded for it as if the system had refused
  // it, with why for the message, unless an earlier failure is pending.
  void Refuse(std::string_view name, std::uint16_t failure, const char* why) {
    if (code != 0) return;
    fileName.Assign(name);
    code = failure;
    refusal = why;
  }
  // The interrupt key was pressed at a console stream: the run halts at once; a status without
  // an owner keeps the key for the statement check.
  void Interrupt() {
    if (interruptStop != nullptr) interruptStop(owner);
    Set(io_code::kInterrupted);
  }
  bool Interrupted() const { return code == io_code::kInterrupted; }
};
