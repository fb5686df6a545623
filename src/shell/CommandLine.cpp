/*
 * Reads the program's arguments into a set of flags and at most one script name, and answers the
 * options that only print something. A single table drives both the matching of arguments and the
 * help text. ReadCommandLine goes through all arguments before it acts on any, so a bad argument
 * after --help still ends with the error and no help is printed. The result tells the caller
 * either to start with the collected options or to end with a status.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <string_view>

#include "shell/InstalledPlaces.h"

// Set for this file by the build.
#ifndef VORDIX_VERSION
#define VORDIX_VERSION "unknown"
#endif

namespace {

struct OptionRow {
  std::string_view name;
  std::string_view shortName;  // "" when the option has none
  // A pointer to the member that the option sets, which lets one assignment in ReadCommandLine
  // serve every row. A new flag needs a member in ProgramOptions and a row here; one that prints
  // and ends also needs its branch after the loop.
  bool ProgramOptions::*flag;
  std::string_view help;
};

// One row per option; the help text lists them in this order.
constexpr OptionRow kOptions[] = {
    {"--help", "-h", &ProgramOptions::help, "show this help and end"},
    {"--version", "-V", &ProgramOptions::version, "show the version and end"},
    {"--samples", "", &ProgramOptions::samples, "show the folder of the samples and end"},
    {"--strict", "", &ProgramOptions::strict,
     "end the run at the first failure, at a terminal too"},
    {"--allow-outside", "", &ProgramOptions::allowOutside,
     "let record names of import texts store outside the current folder"},
    {"--dry-run", "", &ProgramOptions::dryRun,
     "keep every store in memory; list what a real run would write"},
};

constexpr std::string_view kAbout =
    "Keeps the outline points of two planar shapes, stores each shape as a 1536-byte\n"
    "shape file and imports points from .wri, .xyp and .svs texts. Without options it\n"
    "shows its menu and reads one-letter commands at the \"OPTION: \" prompt (\"?\" shows\n"
    "the help screen, \"Z\" ends the run). A keyboard script is read from the file\n"
    "SCRIPT, or from the standard input:  vordix text.in  or  vordix <text.in\n"
    "When a script's run fails, one line on the standard error tells its line and why.\n";

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    // Without the test for an empty short name, an empty argument would match the first row that
    // has none.
    if (row.name == name || (!row.shortName.empty() && row.shortName == name)) return &row;
  }
  return nullptr;
}

// Writes by length, because a string_view need not end in a NUL, and never as a format, so a "%"
// in the text is harmless.
void Put(std::FILE* to, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), to);
}

// An empty path means the folder is unknown, and then "(missing)" is left out, as there is no
// place to call missing.
void PutPlace(std::FILE* out, const InstalledPlace& place) {
  std::fprintf(out, "  %s%s\n",
               place.path[0] != '\0' ? place.path : "(the program's folder is unknown)",
               place.found || place.path[0] == '\0' ? "" : " (missing)");
}

void WriteHelp(std::FILE* out) {
  Put(out, "Usage: vordix [OPTION]... [--] [SCRIPT]\n\n");
  Put(out, kAbout);
  Put(out, "\nOptions:\n");
  // Taken from the table, so the help texts stay in one column when a longer option is added:
  // "--allow-outside" has 15 characters, which gives 17.
  int width = 0;  // the longest name and two blanks
  for (const OptionRow& row : kOptions)
    width = std::max(width, static_cast<int>(row.name.size()) + 2);
  for (const OptionRow& row : kOptions) {
    // "  -h, --help  ...", a long-only option under the long names of the others
    const bool hasShort = !row.shortName.empty();
    // The precisions bound the string_views, and the width pads the long name. A short name with
    // ", " takes four characters, the same as the four blanks that replace it.
    std::fprintf(out, "  %.*s%s%-*.*s%.*s\n", static_cast<int>(row.shortName.size()),
                 row.shortName.data(), hasShort ? ", " : "    ", width,
                 static_cast<int>(row.name.size()), row.name.data(),
                 static_cast<int>(row.help.size()), row.help.data());
  }
  Put(out,
      "\nAfter \"--\" no argument is an option: \"vordix -- -odd.in\" reads the script -odd.in.\n");
  Put(out, "\nThe samples that the help screen places in the test directory (a .wri, an .xyp\n");
  Put(out, "and an .svs text and the keyboard script text.in) are installed in\n");
  PutPlace(out, FindSamples());
  Put(out, "and the manual in\n");
  PutPlace(out, FindManual());
  Put(out, "(also: man vordix).\n");
}

// The text went out whole: flushed without an error.
bool Delivered(std::FILE* out) {
  // The flush comes first, since buffered text may meet its write error only then; ferror also
  // catches an error from an earlier write.
  return std::fflush(out) == 0 && std::ferror(out) == 0;
}

// Starts from a fresh CommandLine, so the options read so far are not passed on when the run ends
// here.
CommandLine EndWith(int status) {
  CommandLine line;
  line.start = false;
  line.exitStatus = status;
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  CommandLine line;
  bool optionsEnded = false;  // after "--" every argument is a script's name
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Only the first "--" is the separator; a second one is taken as a script's name.
    if (argument == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    const OptionRow* option = optionsEnded ? nullptr : FindOption(argument);
    // A lone "-" begins with a dash too, so before "--" it is reported as an unknown option and
    // not taken as a script.
    const bool named = optionsEnded || !argument.starts_with("-");
    // Only the first name is stored. A second one goes on to the error below, where named tells it
    // from an unknown option.
    if (option == nullptr && named && line.options.script == nullptr) {
      // The pointer into argv is kept, not a copy, so argv must outlive the returned options.
      line.options.script = argv[i];
      continue;
    }
    if (option == nullptr) {
      if (!named) {
        std::fprintf(err, "vordix: unknown option '%s'\n", argv[i]);
      } else {
        std::fprintf(err, "vordix: unexpected argument '%s': the program reads one script\n",
                     argv[i]);
      }
      Put(err, "Try 'vordix --help' for more information.\n");
      return EndWith(kCommandLineUnknown);
    }
    // Options only ever set their flag, so giving one twice changes nothing.
    line.options.*(option->flag) = true;
  }
  // With several of these given, one answer is printed: help goes before version, and version
  // before samples. The other flags have no effect then.
  if (line.options.help || line.options.version || line.options.samples) {
    if (line.options.help) {
      WriteHelp(out);
    } else if (line.options.version) {
      // The pieces are joined at compile time, so VORDIX_VERSION must be a string literal.
      Put(out, "vordix " VORDIX_VERSION "\n");
    } else {
      InstalledPlace samples = FindSamples();
      // The message goes to err and nothing to out, so a script that captures the folder's name
      // gets no text in its place.
      if (!samples.found) {
        std::fprintf(err, "vordix: the samples are not installed with the program (looked in %s)\n",
                     samples.path[0] != '\0' ? samples.path : "its unknown folder");
        return EndWith(kCommandLineNoSamples);
      }
      std::fprintf(out, "%s\n", samples.path);
    }
    // Checked before status 0 is given, so that a full disk or a closed output is not reported as
    // success.
    if (!Delivered(out)) {
      Put(err, "vordix: the text could not be written to the standard output\n");
      return EndWith(kCommandLineWriteFailed);
    }
    return EndWith(0);
  }
  return line;
}
