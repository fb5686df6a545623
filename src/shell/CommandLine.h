#pragma once
// The program's command-line options. Started without arguments the program never comes here:
// it starts as it always has. Each option is one row of the table in CommandLine.cpp.

#include <cstdio>

// What the options ask of the run that starts.
struct ProgramOptions {
  bool help = false;
  bool version = false;
  bool samples = false;       // --samples: print the folder of the samples
  bool strict = false;        // at a terminal too, a failure ends the run as it does for a script
  bool allowOutside = false;  // record names of import texts may lead out of the folder
  bool dryRun = false;        // stores go to memory; the files a real run would write are listed
  const char* script = nullptr;  // the keyboard script's file (null: the standard input)
};

// The outcome of reading the command line: start the program with the options, or end at once
// with the exit status (after --help, --version or --samples, an option that is none, or a
// second script).
struct CommandLine {
  ProgramOptions options;
  bool start = true;
  int exitStatus = 0;
};

// Exit statuses of the command line itself.
inline constexpr int kCommandLineWriteFailed = 1;  // the text of an option could not be written
inline constexpr int kCommandLineUnknown = 2;      // an argument that is no option
inline constexpr int kCommandLineNoSamples = 3;    // --samples, and no samples beside the program
inline constexpr int kCommandLineNoScript = 2;     // the script named cannot be read

// Reads argv[1] to argv[argc - 1]. The text of --help, --version and --samples goes to out, the
// message about a bad argument to err.
CommandLine ReadCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
