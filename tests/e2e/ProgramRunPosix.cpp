/*
 * Forks once, puts the three files on the child's standard channels and executes the program,
 * while the parent polls for its end and then reads back what the files hold.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/ProgramRun.h"
#include "support/GoldenFiles.h"
#include "support/ProgramCommand.h"

namespace fs = std::filesystem;

RunOutcome RunProgram(const fs::path& workDir, const RunFiles& files,
                      const std::vector<std::string>& arguments) {
  RunOutcome outcome;
  const ProgramCommand command(VORDIX_BINARY, "vordix", arguments);
  pid_t child = fork();
  if (child == 0) {
    // The files are opened before chdir, so relative paths in them count from the caller's folder,
    // not from workDir.
    int in = open(files.input.c_str(), O_RDONLY);
    int out = open(files.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(files.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(workDir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(command.Path(), command.Arguments());
    _exit(127);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      outcome.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A signal shows as 128 plus its number, so a run that SIGKILL ends at the deadline has status
  // 128 + 9 = 137.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.output = ReadFile(files.output);
  outcome.errors = ReadFile(files.errors);
  return outcome;
}
