#pragma once
// The built programs run as child processes: on a pseudo-terminal of their own, through pipes,
// or on handles a test sets up. Every wait is bounded, so a program that hangs fails its test.

#include <sys/types.h>

#include <string>
#include <vector>

// How a child is started beyond its binary and locale.
struct ChildSetup {
  std::string folder;     // the working folder (the test's own when empty)
  std::string stateHome;  // HOME and XDG_STATE_HOME (neither is set when empty)
  std::vector<std::string> arguments;
  // The terminal's window (a TerminalRun only).
  unsigned short rows = 25;
  unsigned short columns = 80;
  std::string term = {};  // TERM (not set when empty)
};

// A child with a fresh pseudo-terminal as its standard input and output, in the locale given.
// The terminal neither echoes the keys nor changes the output bytes, so the screen holds
// exactly what the program wrote.
class TerminalRun {
 public:
  // The program runs in folder (the test's own when empty).
  TerminalRun(const char* binary, const char* locale, const std::string& folder = "");
  TerminalRun(const char* binary, const char* locale, const ChildSetup& setup);
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // Reads the screen until text appears after the part taken by the last wait; false when it
  // has not appeared within 5 seconds.
  bool WaitFor(const std::string& text);
  void Type(const std::string& keys);
  // Waits for the end, reading the screen meanwhile: the exit status, 128 + the signal that
  // ended it, or -1 when it had not ended within 5 seconds (it is killed then).
  int Wait();
  const std::string& Screen() const { return screen_; }
  pid_t Pid() const { return pid_; }
  // Gives the terminal a window of another size (the program is told by SIGWINCH).
  void Resize(unsigned short rows, unsigned short columns);
  // The screen after the part taken by the last wait.
  std::string Unread() const { return screen_.substr(taken_); }

 private:
  enum class Read { kSome, kNothing, kClosed };
  Read ReadSome(int milliseconds);

  pid_t pid_ = -1;
  int terminal_ = -1;
  std::string screen_;
  std::size_t taken_ = 0;
  int status_ = -2;
};

struct PipedOutcome {
  std::string output;
  int status = -1;  // as TerminalRun::Wait
};

// Runs binary with input written into a pipe as its standard input and its standard output
// read from a pipe.
PipedOutcome RunThroughPipes(const char* binary, const char* locale, const std::string& input,
                             const ChildSetup& setup = {});

// Runs binary with in and out as its standard input and output (-1: started with that handle
// closed); returns the status as TerminalRun::Wait.
int RunOnHandles(const char* binary, int in, int out);

struct ArgumentsOutcome {
  std::string output;
  std::string errors;
  int status = -1;  // as TerminalRun::Wait
};

// Runs binary with the arguments in folder, its standard output and error read from pipes. Its
// standard input is a pipe that stays open and empty: a program that reads it waits, and is
// killed at the end of the bounded wait (status -1).
ArgumentsOutcome RunWithArguments(const char* binary, const std::vector<std::string>& arguments,
                                  const std::string& folder);

// A child started in folder with in and out as its standard input and output (closed in the
// test after the start), under a file size limit in bytes (0: none), that a test can signal
// while it runs.
class HandleRun {
 public:
  HandleRun(const char* binary, const std::string& folder, int in, int out, long fileSizeLimit = 0);
  // The same with arguments, and err as its standard error (closed in the test after the start).
  HandleRun(const char* binary, const std::string& folder, int in, int out, long fileSizeLimit,
            const std::vector<std::string>& arguments, int err);
  ~HandleRun();
  HandleRun(const HandleRun&) = delete;
  HandleRun& operator=(const HandleRun&) = delete;

  void Signal(int signal);
  // The status as TerminalRun::Wait.
  int Wait();
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int status_ = -2;
};

// Waits (5 seconds at most) until the child holds a file of folder open for writing, as a store
// does while it writes (a file it only reads, its input, does not count: under an emulator the
// signal would come before the write); false when it has not.
bool WaitForAFileWrittenIn(pid_t pid, const std::string& folder);

// The bytes of a file (none when it cannot be read).
std::string FileBytes(const std::string& path);

// The names in folder, sorted.
std::vector<std::string> SortedEntries(const std::string& folder);

// The screen a run of the program shows up to its first prompt, as the end-to-end golden case
// of a run that ends at once holds it: the menu, then "OPTION: ".
std::string StartScreen();
