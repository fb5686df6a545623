#pragma once
// One run of a built program for the golden runs of vordix-shape: started in a folder with its
// arguments, a file as its standard input, its standard output and error into files, LC_ALL=C
// and the case's variables, ended after 20 seconds at the latest. The Linux runner forks and
// executes it; the Windows one creates the process (under wine when the tests run there).

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
  std::vector<std::string> args;  // after the program's name
  std::filesystem::path input;    // empty: an empty standard input
  std::filesystem::path output;   // empty: the case's standard output
};

// Runs program in dir with the environment additions (VARIABLE=VALUE); returns the exit
// status, or -1 when it did not end within 20 seconds.
int RunIn(const std::filesystem::path& dir, const char* program, const ToolRun& run,
          const std::vector<std::string>& env, const std::filesystem::path& out,
          const std::filesystem::path& err);
