#pragma once
// One run of the built program for the golden cases: started in workDir with inputFile as its
// standard input, outputFile as its standard output and the arguments given (none for a golden
// case), ended after 20 seconds at the latest.
// The Linux runner forks and executes it; the Windows one creates the process (under wine when
// the tests run there).

#include <filesystem>
#include <string>
#include <vector>

struct RunOutcome {
  std::string output;
  int status = -1;
  bool timedOut = false;
};

RunOutcome RunProgram(const std::filesystem::path& workDir, const std::filesystem::path& inputFile,
                      const std::filesystem::path& outputFile,
                      const std::vector<std::string>& arguments = {});
