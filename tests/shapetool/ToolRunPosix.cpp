/*
 * Forks and executes one program with its channels on files and a fixed environment, then polls
 * until it ends or 20 seconds have passed.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "ToolRun.h"
#include "support/ProgramCommand.h"

namespace fs = std::filesystem;

int RunIn(const fs::path& dir, const char* program, const ToolRun& run,
          const std::vector<std::string>& env, const fs::path& out, const fs::path& err) {
  const ProgramCommand command(program, program, run.args);
  const std::string input = run.input.empty() ? std::string("/dev/null") : run.input.string();
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    // The fixed settings come before the case's own, so an LC_ALL line in env replaces the C set
    // here.
    setenv("LC_ALL", "C", 1);
    unsetenv("COLUMNS");
    // putenv keeps the pointer itself, which holds because env stays untouched in the child until
    // execv.
    for (const std::string& pair : env) putenv(const_cast<char*>(pair.c_str()));
    execv(command.Path(), command.Arguments());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      // An exit status is 0 to 255 and a signal gives more than 128, so -1 can only mean the
      // deadline.
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
