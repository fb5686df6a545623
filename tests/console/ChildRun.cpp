/*
 * Starts a program in a forked child, feeds and reads it through a pseudo-terminal, pipes or given
 * descriptors, and turns its end into one status number. Arguments and environment are built
 * before the fork, so the child only rearranges descriptors, changes folder and executes. The
 * parent collects output until end of file or a deadline, then WaitForChild reaps the child or
 * kills it. In the two run classes a status_ of -2 means not yet waited for, which tells the
 * destructor whether a child is left to kill. The last functions look at files: those a child
 * holds open and those it left behind.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "support/ProgramCommand.h"

namespace {

using Clock = std::chrono::steady_clock;
// How long a wait for the program may take: under an emulator, on a loaded machine, a run of a
// few statements can take seconds (no test waits this long unless something is wrong).
constexpr auto kPatience =
    std::string_view(VORDIX_EMULATOR).empty() ? std::chrono::seconds(5) : std::chrono::seconds(30);

// The values are raw pointers into strings, ended by the null that execve needs. The object must
// therefore outlive the exec call and must not be copied, as a copy would still point into the
// first one's strings.
struct Environment {
  explicit Environment(const char* locale, const ChildSetup& setup = {}) {
    strings = {std::string("LANG=") + locale, std::string("LC_ALL=") + locale};
    if (!setup.stateHome.empty()) {
      strings.push_back("HOME=" + setup.stateHome);
      strings.push_back("XDG_STATE_HOME=" + setup.stateHome);
    }
    if (!setup.term.empty()) strings.push_back("TERM=" + setup.term);
    // Pointers are taken only once strings is complete: a later push_back could move the strings
    // and leave the pointers dangling.
    for (std::string& s : strings) values.push_back(s.data());
    values.push_back(nullptr);
    arguments = setup.arguments;
  }
  std::vector<std::string> strings;
  std::vector<char*> values;
  std::vector<std::string> arguments;
};

// Everything is built before the fork: the child only calls what is safe there. The program
// starts through the emulator where the tests run under one.
struct Command {
  Command(const char* binary, Environment& environment)
      : program(binary, binary, environment.arguments) {}
  ProgramCommand program;
};

[[noreturn]] void Exec(const Command& command, Environment& environment) {
  execve(command.program.Path(), command.program.Arguments(), environment.values.data());
  // Reached only when execve fails. _exit skips the exit handlers and stream buffers the child
  // inherited from the test process, which exit would run and flush a second time.
  _exit(127);
}

// The status of an ended child, or -1 after killing one that did not end in time.
int WaitForChild(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs, so the loop can check the deadline
  // between short sleeps.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends soon; it reaps the child so that no
      // zombie stays.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void MakeTerminalPlain(int fd) {
  termios modes;
  tcgetattr(fd, &modes);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);   // the keys are not shown
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // line ends go out as written
  tcsetattr(fd, TCSANOW, &modes);
}

}  // namespace

TerminalRun::TerminalRun(const char* binary, const char* locale, const std::string& folder)
    : TerminalRun(binary, locale, ChildSetup{folder, "", {}}) {}

TerminalRun::TerminalRun(const char* binary, const char* locale, const ChildSetup& setup) {
  Environment environment(locale, setup);
  Command command(binary, environment);
  winsize size = {setup.rows, setup.columns, 0, 0};
  // forkpty makes the new terminal the child's standard input, output and error, and hands the
  // parent the master side in terminal_.
  pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    // Done in the child before the exec, so the modes are in force before the program writes its
    // first byte.
    MakeTerminalPlain(STDIN_FILENO);
    if (!setup.folder.empty() && chdir(setup.folder.c_str()) != 0) _exit(127);
    Exec(command, environment);
  }
}

TerminalRun::~TerminalRun() {
  // After Wait the child is reaped and its pid may belong to another process, so a signal is sent
  // only while status_ is still -2.
  if (status_ == -2 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (terminal_ >= 0) close(terminal_);
}

TerminalRun::Read TerminalRun::ReadSome(int milliseconds) {
  pollfd ready = {terminal_, POLLIN, 0};
  // A timeout and a failed poll both count as nothing read; callers loop on until their own
  // deadline.
  if (poll(&ready, 1, milliseconds) <= 0) return Read::kNothing;
  char bytes[4096];
  ssize_t n = read(terminal_, bytes, sizeof bytes);
  // On Linux, reading the master side fails with EIO once the last user of the terminal is gone,
  // so an error means the end here just as 0 does.
  if (n <= 0) return Read::kClosed;  // the program has let go of its terminal
  screen_.append(bytes, static_cast<std::size_t>(n));
  return Read::kSome;
}

bool TerminalRun::WaitFor(const std::string& text) {
  auto deadline = Clock::now() + kPatience;
  for (;;) {
    std::size_t at = screen_.find(text, taken_);
    if (at != std::string::npos) {
      // Moves past the match so that the same text can be awaited again: after "OPTION: " is found
      // at 0, taken_ is 8 and the next wait needs a second prompt.
      taken_ = at + text.size();
      return true;
    }
    if (Clock::now() > deadline) return false;
    if (ReadSome(20) == Read::kClosed && screen_.find(text, taken_) == std::string::npos)
      return false;
  }
}

void TerminalRun::Resize(unsigned short rows, unsigned short columns) {
  winsize size = {rows, columns, 0, 0};
  ioctl(terminal_, TIOCSWINSZ, &size);
}

void TerminalRun::Type(const std::string& keys) {
  ssize_t written = write(terminal_, keys.data(), keys.size());
  (void)written;
}

int TerminalRun::Wait() {
  auto deadline = Clock::now() + kPatience;
  // Keeps reading while waiting, since a program blocked on a full terminal buffer would never
  // end. The same deadline then bounds WaitForChild, so the two waits share one allowance.
  while (ReadSome(20) != Read::kClosed && Clock::now() < deadline) {
  }
  status_ = WaitForChild(pid_, deadline);
  return status_;
}

PipedOutcome RunThroughPipes(const char* binary, const char* locale, const std::string& input,
                             const ChildSetup& setup) {
  Environment environment(locale, setup);
  Command command(binary, environment);
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The child must drop its copy of in[1] as well: while it held a write end, its own standard
    // input would never reach end of file.
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    if (!setup.folder.empty() && chdir(setup.folder.c_str()) != 0) _exit(127);
    Exec(command, environment);
  }
  close(in[0]);
  // Without this the parent would itself keep the output pipe open, and the read loop would see no
  // end of file.
  close(out[1]);
  ssize_t written = write(in[1], input.data(), input.size());  // small: fits into the pipe
  (void)written;
  // Tells the program that its input is over.
  close(in[1]);
  PipedOutcome outcome;
  auto deadline = Clock::now() + kPatience;
  pollfd ready = {out[0], POLLIN, 0};
  char bytes[4096];
  while (Clock::now() < deadline && poll(&ready, 1, 20) >= 0) {
    // A poll that timed out leaves revents at 0 and goes back to the deadline check. POLLHUP is
    // let through so that read can return the remaining bytes and then 0.
    if ((ready.revents & (POLLIN | POLLHUP)) == 0) continue;
    ssize_t n = read(out[0], bytes, sizeof bytes);
    if (n <= 0) break;
    outcome.output.append(bytes, static_cast<std::size_t>(n));
  }
  close(out[0]);
  outcome.status = WaitForChild(pid, deadline);
  return outcome;
}

int RunOnHandles(const char* binary, int in, int out) {
  Environment environment("C");
  Command command(binary, environment);
  pid_t pid = fork();
  if (pid == 0) {
    for (int target : {STDIN_FILENO, STDOUT_FILENO}) {
      int from = target == STDIN_FILENO ? in : out;
      if (from < 0) {
        close(target);
      } else if (from != target) {
        dup2(from, target);
      }
    }
    Exec(command, environment);
  }
  return WaitForChild(pid, Clock::now() + kPatience);
}

ArgumentsOutcome RunWithArguments(const char* binary, const std::vector<std::string>& arguments,
                                  const std::string& folder) {
  Environment environment("C");
  const ProgramCommand command(binary, binary, arguments);
  int in[2];
  int out[2];
  int err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execve(command.Path(), command.Arguments(), environment.values.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  ArgumentsOutcome outcome;
  auto deadline = Clock::now() + kPatience;
  // Both streams are polled together: reading one to its end first could leave the program blocked
  // on the other's full pipe.
  pollfd ready[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&outcome.output, &outcome.errors};
  int open = 2;
  char bytes[4096];
  while (open > 0 && Clock::now() < deadline && poll(ready, 2, 20) >= 0) {
    for (int i = 0; i < 2; ++i) {
      if (ready[i].fd < 0 || (ready[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      ssize_t n = read(ready[i].fd, bytes, sizeof bytes);
      if (n > 0) {
        texts[i]->append(bytes, static_cast<std::size_t>(n));
      } else {
        close(ready[i].fd);
        // poll ignores negative descriptors, so a finished stream drops out while the other is
        // still read.
        ready[i].fd = -1;
        --open;
      }
    }
  }
  outcome.status = WaitForChild(pid, deadline);
  // Streams still open here are those the deadline cut off.
  for (const pollfd& r : ready) {
    if (r.fd >= 0) close(r.fd);
  }
  // Held open until the child has ended, because closing it earlier would give a waiting program
  // an end of file.
  close(in[1]);
  return outcome;
}

HandleRun::HandleRun(const char* binary, const std::string& folder, int in, int out,
                     long fileSizeLimit)
    : HandleRun(binary, folder, in, out, fileSizeLimit, {}, -1) {}

HandleRun::HandleRun(const char* binary, const std::string& folder, int in, int out,
                     long fileSizeLimit, const std::vector<std::string>& arguments, int err) {
  Environment environment("C", ChildSetup{"", "", arguments});
  Command command(binary, environment);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    for (int fd : {in, out, err}) {
      // Closes the originals once duplicated, but spares 0 to 2: with in equal to 0, closing it
      // would take away the standard input just set up. An err of -1 is skipped too.
      if (fd > STDERR_FILENO) close(fd);
    }
    if (chdir(folder.c_str()) != 0) _exit(127);
    if (fileSizeLimit > 0) {
      // Set in the child, so the test process stays unlimited; resource limits survive the exec.
      rlimit limit = {static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    Exec(command, environment);
  }
  // The parent's copies are closed, so the caller hands over these descriptors and must not use or
  // close them again.
  close(in);
  close(out);
  if (err >= 0) close(err);
}

HandleRun::~HandleRun() {
  if (status_ == -2 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void HandleRun::Signal(int signal) {
  kill(pid_, signal);
}

int HandleRun::Wait() {
  // Nothing is read here, so a caller that gave a pipe as output has to drain it if the program
  // may fill it.
  status_ = WaitForChild(pid_, Clock::now() + kPatience);
  return status_;
}

namespace {

// Whether the descriptor its fdinfo file describes was opened for writing.
bool OpenForWriting(const std::filesystem::path& fdinfo) {
  std::ifstream info(fdinfo);
  std::string field;
  while (info >> field) {
    if (field == "flags:") {
      std::string octal;
      info >> octal;
      // The flags are printed in octal: "0100001" masked with O_ACCMODE leaves 1, O_WRONLY, so the
      // result is true.
      return (std::stoi(octal, nullptr, 8) & O_ACCMODE) != O_RDONLY;
    }
  }
  return false;
}

}  // namespace

bool WaitForAFileWrittenIn(pid_t pid, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path process = fs::path("/proc") / std::to_string(pid);
  // The closing slash keeps a folder "/tmp/a" from matching a file in "/tmp/ab".
  const std::string prefix = folder + "/";
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(process / "fd", error)) {
      // A descriptor may be closed between the listing and this call; error then rules out the
      // entry, and the outer loop looks again.
      const std::string file = fs::read_symlink(entry.path(), error).string();
      if (!error && file.rfind(prefix, 0) == 0 &&
          OpenForWriting(process / "fdinfo" / entry.path().filename()))
        return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> SortedEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // Directory iteration has no specified order, so sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string StartScreen() {
  return FileBytes(VORDIX_CASES_DIR "/z-ends-run/stdout");
}
