#pragma once
// The runtime state of one run: the I/O status, the standard channels, the termination state
// with its exit handler chain, and the failure report's state. The program state owns one; every
// statement of the program takes it, so that tests and fuzzers run the program on a state of
// their own.

#include <cstdint>

#include "platform/ByteStream.h"
#include "platform/FileSystem.h"
#include "platform/ProcessEnd.h"
#include "runtime/FailureSite.h"
#include "runtime/IoStatus.h"
#include "runtime/TextChannel.h"

struct Runtime;

using ExitHandler = void (*)(Runtime& rt);

struct TerminationState {
  std::int16_t terminationCode = 0;
  bool hasFailureSite = false;  // false for every halt
  // Set by the failure report once its notice is out: the final line then shows code 000, while
  // the process still ends with terminationCode as its exit status.
  bool shownAsReported = false;
  FailureSite failureSite = {0, 0};
  ExitHandler exitHandler = nullptr;
  int signal = 0;  // the termination signal that ended the run (0: none)
};

// What the failure report keeps between its arming and the end of the run.
struct FailureReportState {
  bool armed = false;
  ExitHandler previousExitHandler = nullptr;  // the handler in place when it was armed
};

// The store whose file is open at the moment (none when files is null). Every end of the run
// lets it go first, so that its name keeps what it held and nothing is left behind.
struct UnfinishedStore {
  FileSystem* files = nullptr;
  ByteStream* stream = nullptr;
};

// What a run says on the standard error at its very end (why a script failed, what a dry run
// stored): called once, after the last screen output and before the process end, with the exit
// status. The context is the note's own.
struct RunEndNote {
  void (*write)(void* context, Runtime& rt, int status) = nullptr;
  void* context = nullptr;
};

// The last step of every run. It must not return: the program's ends the process; tests and
// fuzzers that run the program in-process put one in its place that unwinds back to them.
using ProcessEnd = void (*)(int status);

struct Runtime;

// A stream stopped at a signal: the run ends as the signal says (defined with the termination
// sequence, Termination.h).
[[noreturn]] void HaltAtInterruptKey(Runtime& rt);

// What the interrupt key does to a run, in place of the halt with 255 (Termination.h). It must
// not return: a terminal session that cancels the dialog in progress takes the key
// (TakeInterruptKey) and throws back to its command loop. A run whose action returns halts.
using InterruptKeyAction = void (*)(Runtime& rt);

struct Runtime {
  Runtime() {
    status.owner = this;
    status.interruptStop = [](void* owner) { HaltAtInterruptKey(*static_cast<Runtime*>(owner)); };
  }
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  IoStatus status;
  TextChannel in{status};
  TextChannel out{status};
  TerminationState termination;
  FailureReportState failureReport;
  UnfinishedStore store;
  ProcessEnd endProcess = EndProcess;
  RunEndNote endNote;
  // At a terminal that corrects mistakes (standard input and output are terminals, no
  // --strict): a failure the person can put right does not end the run (Correction.h).
  bool correcting = false;
  // Null: the interrupt key halts the run with 255, whatever it is doing.
  InterruptKeyAction interruptKeyAction = nullptr;

  // Back to the start of a run: no failure, no exit handler, the report not armed. The channels
  // keep their streams; the process end, its note, the correcting mode and the key's action stay
  // as they are.
  void Reset() {
    status.code = 0;
    status.refusal = nullptr;
    termination = TerminationState{};
    failureReport = FailureReportState{};
    store = UnfinishedStore{};
  }
};
