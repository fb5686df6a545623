/*
 * Calls RunShapeTool in this process and checks the exit status and what reaches both channels.
 * Each test goes through RunTool, which puts one csv text into a MemoryFileSystem, marks both
 * channels as terminals or as redirected and hands back a ToolRun. The terminal mark matters
 * because it changes the wording of some messages and decides whether a shape file may go to the
 * standard output. Status 2 stands for a mistake in the command line, 1 here for a file that is
 * not there.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shapetool/CommandLine.h"
#include "support/MemoryFileSystem.h"

namespace {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The tool on arguments, over files in memory, its channels terminals or not.
ToolRun RunTool(std::vector<const char*> arguments, bool terminal,
                const std::string& csv = "1.5,2\n3,4\n") {
  // RunShapeTool gets its arguments as main would, so the program's name goes in front and the
  // case's first argument lands at index 1.
  arguments.insert(arguments.begin(), "vordix-shape");
  MemoryFileSystem files;
  files.Put("in.csv", csv);
  std::ostringstream out, err;
  std::istringstream in;
  ToolChannels io{out, err, {files, in}};
  io.outputIsTerminal = terminal;
  io.errorsAreTerminal = terminal;
  ToolRun run;
  run.status = RunShapeTool(static_cast<int>(arguments.size()), arguments.data(), io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

struct MessageCase {
  std::vector<const char*> arguments;
  const char* message;  // the first line on the error channel at a terminal
  const char* pointer;  // the subcommand the pointer to the help names ("" the tool)
};

// RunTool stores in.csv alone, so a.shp does not exist here: status 2 rather than the 1 of a
// missing file shows that the command line is judged first.
TEST(ShapeToolCommandLine, AtATerminalEveryMistakeIsSaidInOneStyleWithStatus2) {
  const MessageCase cases[] = {
      {{"shwo", "a.shp"}, "unknown subcommand 'shwo' (did you mean 'show'?)", ""},
      {{"from-cvs"}, "unknown subcommand 'from-cvs' (did you mean 'from-csv'?)", ""},
      {{"jsno", "a.shp"}, "unknown subcommand 'jsno' (did you mean 'json'?)", ""},
      {{"bogus"}, "unknown subcommand 'bogus'", ""},
      {{}, "missing subcommand: show, csv, json, svg, plot, dxf, from-csv or from-json", ""},
      {{"--frobnicate"}, "unknown option '--frobnicate'", ""},
      {{"show"}, "show: missing FILE", "show "},
      {{"from-csv", "in.csv"}, "from-csv: missing OUT", "from-csv "},
      {{"csv", "a.shp", "b.shp"}, "csv: unexpected argument 'b.shp'", "csv "},
      {{"show", "--frobnicate", "a.shp"}, "show: unknown option '--frobnicate'", "show "},
      {{"show", "--frobnicate"}, "show: unknown option '--frobnicate'", "show "},
      {{"plot", "a.shp", "--widht", "30"},
       "plot: unknown option '--widht' (did you mean '--width'?)",
       "plot "},
      {{"plot", "a.shp", "-W", "5"},
       "plot: bad value for --width (COLUMNS is 20 to 1000)",
       "plot "},
      {{"plot", "a.shp", "--braille", "sometimes"},
       "plot: bad value for --braille (WHEN is auto, always or never)",
       "plot "},
      {{"svg", "a.shp", "-o"}, "svg: --output needs a FILE", "svg "},
      {{"from-csv", "in.csv", "-"},
       "from-csv: a shape file is not written to a terminal; redirect the standard output or use "
       "-f (--force)",
       "from-csv "},
  };
  for (const MessageCase& c : cases) {
    const ToolRun run = RunTool(c.arguments, true);
    // The pointer brings its own blank: "show " gives 'vordix-shape show --help' and "" gives
    // 'vordix-shape --help', without a double blank.
    const std::string expected = "vordix-shape: " + std::string(c.message) +
                                 "\nTry 'vordix-shape " + c.pointer +
                                 "--help' for more information.\n";
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
  }
}

// Redirected, a surplus b.shp is reported in other words than the terminal's "csv: unexpected
// argument 'b.shp'", while the misspelt subcommand reads the same on both.
TEST(ShapeToolCommandLine, RedirectedTheParsersOwnMessagesStayAndNoShapeFileIsRefused) {
  EXPECT_EQ(RunTool({"csv", "a.shp", "b.shp"}, false).err,
            "vordix-shape: The following argument was not expected: b.shp\n"
            "Try 'vordix-shape csv --help' for more information.\n");
  EXPECT_EQ(RunTool({"shwo"}, false).err,
            "vordix-shape: unknown subcommand 'shwo' (did you mean 'show'?)\n"
            "Try 'vordix-shape --help' for more information.\n");
  // The same arguments give status 2 at a terminal; redirected, the two points of the default csv
  // come out as a file of 1536 bytes.
  const ToolRun binary = RunTool({"from-csv", "in.csv", "-"}, false);
  EXPECT_EQ(binary.status, 0) << binary.err;
  EXPECT_EQ(binary.out.size(), 1536u);
}

TEST(ShapeToolCommandLine, ForcedAShapeFileGoesToTheTerminal) {
  for (const char* force : {"-f", "--force"}) {
    const ToolRun run = RunTool({"from-csv", force, "in.csv", "-"}, true);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.size(), 1536u);
  }
  // a file named OUT is no terminal's business
  EXPECT_EQ(RunTool({"from-csv", "in.csv", "out.shp"}, true).status, 0);
}

TEST(ShapeToolCommandLine, HelpVersionAndTheEndOfOptions) {
  for (bool terminal : {false, true}) {
    for (const char* version : {"-V", "--version"}) {
      const ToolRun run = RunTool({version}, terminal);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out.rfind("vordix-shape ", 0), 0u) << run.out;
      // The first line break is also the last character, so the version is exactly one line.
      EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    }
    for (const char* help : {"-h", "--help"}) {
      const ToolRun run = RunTool({help}, terminal);
      EXPECT_EQ(run.status, 0);
      EXPECT_NE(run.out.find("from-csv"), std::string::npos) << run.out;
    }
    // after "--" a name that begins with a dash is a file's
    const ToolRun ended = RunTool({"show", "--", "-h"}, terminal);
    // Had -h been taken as the help option, the status would be 0; 1 shows it was looked up as a
    // file.
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err, "vordix-shape: -h: no such file\n");
  }
}

TEST(ShapeToolCommandLine, AtATerminalTheHelpReadsAsAManualPage) {
  const ToolRun tool = RunTool({"--help"}, true);
  // The blanks and line breaks in these texts are part of the check: they pin the indent and the
  // gap between the columns.
  EXPECT_NE(tool.out.find("\n  -V, --version  show the version and end\n"), std::string::npos)
      << tool.out;
  EXPECT_NE(tool.out.find("\n  from-csv IN OUT   a shape file from points in csv\n"),
            std::string::npos)
      << tool.out;
  const ToolRun plot = RunTool({"plot", "-h"}, true);
  EXPECT_EQ(plot.out.rfind("Usage: vordix-shape plot [OPTION]... [--] FILE...\n", 0), 0u);
  EXPECT_NE(plot.out.find("\n  -W, --width COLUMNS  "), std::string::npos) << plot.out;
  EXPECT_NE(plot.out.find("COLUMNS is 20 to 1000"), std::string::npos) << plot.out;
  const ToolRun from = RunTool({"from-csv", "--help"}, true);
  EXPECT_NE(from.out.find("\n  -f, --force  write the shape file"), std::string::npos) << from.out;
  for (const ToolRun& run : {tool, plot, from}) {
    EXPECT_EQ(run.out.find("TEXT"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("REQUIRED"), std::string::npos) << run.out;
    std::istringstream lines(run.out);
    // 79 keeps a line within a terminal 80 columns wide; size() counts bytes, so a character of
    // several bytes counts more than once.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }
}

}  // namespace
