#pragma once
// What each subcommand of vordix-shape does with the files it is given: it reads them, writes
// its result on the standard output (or the file named by -o, or OUT) and reports on the error
// channel, each message begun with "vordix-shape: " and the file's name. Each returns the exit
// status: 0 done, 1 a file that cannot be read or written or that is no sound shape file, 128 + N
// for a termination signal N that came while the output was written (WholeFiles.h).

#include <ostream>
#include <string>
#include <vector>

#include "shapetool/WholeFiles.h"

// The standard output and error, and where the files come from.
struct ToolChannels {
  std::ostream& out;
  std::ostream& err;
  ToolFiles source;
  // A person reads them: the help and the messages are those of CommandLine.h for a terminal,
  // and no shape file goes to a terminal unless forced.
  bool outputIsTerminal = false;
  bool errorsAreTerminal = false;
};

enum class Choice { kAuto, kYes, kNo };

struct PlotRequest {
  int columns = 0;                 // 0: the terminal's, else 80
  int rows = 0;                    // 0: the terminal's, else 24
  Choice braille = Choice::kAuto;  // auto: when the locale is UTF-8
  Choice colour = Choice::kAuto;   // auto: on a terminal that takes colour
};

inline constexpr const char* kStandardStream = "-";

int ShowCommand(const std::vector<std::string>& files, ToolChannels io);
int CsvCommand(const std::string& file, ToolChannels io);
int JsonCommand(const std::string& file, ToolChannels io);
int SvgCommand(const std::vector<std::string>& files, const std::string& output, ToolChannels io);
int PlotCommand(const std::vector<std::string>& files, const PlotRequest& request, ToolChannels io);
int DxfCommand(const std::vector<std::string>& files, const std::string& output, ToolChannels io);
int FromCsvCommand(const std::string& input, const std::string& output, ToolChannels io);
int FromJsonCommand(const std::string& input, const std::string& output, ToolChannels io);
