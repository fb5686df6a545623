#pragma once
// One run of the built program for the golden cases: started in workDir with the arguments,
// inputFile as its standard input, outputFile as its standard output and errorsFile as its
// standard error, ended after 20 seconds at the latest. The Linux runner forks and executes it;
// the Windows one creates the process (under wine when the tests run there).

#include <filesystem>
#include <string>
#include <vector>

struct RunOutcome {
  std::string output;
  std::string errors;
  int status = -1;
  bool timedOut = false;
};

struct RunFiles {
  std::filesystem::path input;
  std::filesystem::path output;
  std::filesystem::path errors;
};

RunOutcome RunProgram(const std::filesystem::path& workDir, const RunFiles& files,
                      const std::vector<std::string>& arguments = {});
