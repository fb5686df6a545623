/*
 * Builds the command line with CLI11, works out which subcommand was asked for and runs it on the
 * caller's channels. Declaring the subcommands binds their options to local variables, and each
 * callback just stores a closure in one shared function object. Parsing fills the variables and
 * sets that closure; it is called after the parse has succeeded and a shape file bound for a
 * terminal has been ruled out. Help, the version and bad command lines leave through the parse
 * error handler, which picks the wording by whether the stream is a terminal. The result is the
 * exit status, overridden when standard output could not be written.
 */
#include "shapetool/CommandLine.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shapetool/HelpPage.h"
#include "shapetool/ShapeCommands.h"
#include "shapetool/UsageMessage.h"

namespace {

// Returned for a command line that is refused before any subcommand has run, which keeps it apart
// from the 1 of a failed write.
constexpr int kBadCommandLine = 2;

constexpr const char* kValuesNote =
    "Values are written as their shortest decimal: the fewest digits that the program reads "
    "back as exactly the same six bytes (3.25, -0.001, 1.5e20).";

// A footer's paragraphs, each wrapped at 79 columns.
std::string Wrapped(const std::string& text) {
  // The wrapping treats a line break like any other blank, so the text is cut at its line breaks
  // first and each piece wrapped alone; wrapped whole, the paragraphs would run together.
  std::string wrapped;
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);)
    wrapped += (wrapped.empty() ? "" : "\n") + WrappedAt79(paragraph);
  return wrapped;
}

// What the arguments are once "-V" before the subcommand is taken as "--version" (CLI11 knows
// the long name only; the help it writes for a redirected output names it so).
std::vector<const char*> WithLongVersion(int argc, const char* const* argv) {
  // Copies the pointers, not the strings, so argv itself stays as it was and must outlive the
  // result.
  std::vector<const char*> arguments(argv, argv + argc);
  // Stops at the first word without a leading dash, normally the subcommand: in "-V show" the
  // first word is replaced, in "show -V" nothing is.
  for (std::size_t i = 1; i < arguments.size() && arguments[i][0] == '-'; ++i) {
    if (std::string(arguments[i]) == "--") break;
    if (std::string(arguments[i]) == "-V") arguments[i] = "--version";
  }
  return arguments;
}

// The choices of --braille and --colour.
Choice ChoiceOf(const std::string& word) {
  // Any other word counts as auto. The options' IsMember checks have already refused words outside
  // the three choices.
  return word == "always" ? Choice::kYes : word == "never" ? Choice::kNo : Choice::kAuto;
}

std::string Version() {
#ifdef VORDIX_SHAPE_VERSION
  // The macro has to expand to something that can be appended to a string, such as a quoted
  // literal.
  return std::string("vordix-shape ") + VORDIX_SHAPE_VERSION;
#else
  return "vordix-shape";
#endif
}

}  // namespace

// The channels are a local copy that the closures below capture by reference, as they do the other
// locals. That holds because the chosen closure is called before this function returns.
int RunShapeTool(int argc, const char* const* argv, ToolChannels io) {
  std::ostream& out = io.out;
  std::ostream& err = io.err;
  CLI::App app{"Shows, plots and converts the 1536-byte shape files that vordix stores.",
               "vordix-shape"};
  app.set_version_flag("--version", Version(), "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  // Exactly one subcommand is required. This is what lets the subcommands share the variables
  // below, and what guarantees that a closure has been stored once parsing succeeds.
  app.require_subcommand(1);
  app.footer(Wrapped(
      "Run 'vordix-shape SUBCOMMAND --help' for a subcommand's own help.\n"
      "Exit status: 0 done; 1 a file that cannot be read or written, or is no sound shape file "
      "(not 1536 bytes long, or a count outside 0 to 60); 2 a bad command line; 128 + N signal N "
      "while an output file was written (the file is left as it was)."));

  // Stays empty until a subcommand's callback fills it during the parse. Storing the work instead
  // of doing it there lets the check for a terminal come before any file is touched.
  std::function<int()> command;
  std::vector<std::string> files;
  // The output keeps this default for svg and dxf without -o; from-csv and from-json require OUT,
  // so there it is always given by the user.
  std::string file, input, output = kStandardStream;
  PlotRequest plot;

  CLI::App* show =
      app.add_subcommand("show", "Names, counts and points of shape files, in a table");
  show->add_option("FILE", files, "Shape files")->required();
  show->footer(
      Wrapped(std::string(kValuesNote) +
              "\nA file that is not 1536 bytes long or holds a count outside 0 to 60 is shown as "
              "the program reads it, with a warning, and the exit status is 1."));
  show->callback([&] { command = [&] { return ShowCommand(files, io); }; });

  CLI::App* csv = app.add_subcommand("csv", "The points as csv (kind,index,x,y)");
  csv->add_option("FILE", file, "Shape file")->required();
  csv->footer(Wrapped(kValuesNote));
  csv->callback([&] { command = [&] { return CsvCommand(file, io); }; });

  CLI::App* json = app.add_subcommand("json", "The points as JSON");
  json->add_option("FILE", file, "Shape file")->required();
  json->footer(Wrapped(kValuesNote));
  json->callback([&] { command = [&] { return JsonCommand(file, io); }; });

  CLI::App* svg = app.add_subcommand("svg", "An SVG picture of shapes, with axes and a legend");
  svg->add_option("FILE", files, "Shape files")->required();
  svg->add_option("-o,--output", output,
                  "Write the picture to this file (default: standard output)");
  svg->footer(
      Wrapped("Each shape's data points are a closed outline, its enhancement points crosses, "
              "at the same scale on both axes."));
  svg->callback([&] { command = [&] { return SvgCommand(files, output, io); }; });

  CLI::App* plotCommand =
      app.add_subcommand("plot", "The same picture in the terminal, in braille dots");
  plotCommand->add_option("FILE", files, "Shape files")->required();
  // Both ends of the range are allowed; 19 or 1001 is a parse error and ends with status 2.
  // Without the option the field keeps the value PlotRequest gave it. HelpPage.cpp repeats these
  // limits as text, so change both together.
  plotCommand
      ->add_option("-W,--width", plot.columns,
                   "Columns of the picture (default: the terminal's, else 80)")
      ->check(CLI::Range(20, 1000));
  plotCommand
      ->add_option("-H,--height", plot.rows,
                   "Rows of the picture (default: the terminal's, else 24)")
      ->check(CLI::Range(8, 1000));
  // The options write into these strings during the parse, so they must live as long as the app is
  // used.
  std::string braille = "auto", colour = "auto";
  plotCommand
      ->add_option("--braille", braille,
                   "Braille dots: auto (when the locale is UTF-8), always, or never (plain "
                   "characters)")
      ->check(CLI::IsMember({"auto", "always", "never"}));
  plotCommand
      ->add_option("--colour,--color", colour,
                   "A colour for each shape: auto (on a terminal, unless NO_COLOR is set), always "
                   "or never")
      ->check(CLI::IsMember({"auto", "always", "never"}));
  plotCommand->footer(Wrapped(
      "The picture of svg, drawn with characters: each shape's data points joined into a closed "
      "outline, its enhancement points as a marker character of its own (+ for the first shape, "
      "then x, *, o, ...), at the same scale on both axes (a braille cell is 2 by 4 dots, a "
      "plain one 1 by 2, square on a terminal)."));
  // The words are turned into choices here, not at declaration, because the strings hold the
  // user's values only once the options have been parsed.
  plotCommand->callback([&] {
    plot.braille = ChoiceOf(braille);
    plot.colour = ChoiceOf(colour);
    command = [&] { return PlotCommand(files, plot, io); };
  });

  CLI::App* dxf = app.add_subcommand("dxf", "An ASCII DXF drawing of shapes, for CAD programs");
  dxf->add_option("FILE", files, "Shape files")->required();
  dxf->add_option("-o,--output", output,
                  "Write the drawing to this file (default: standard output)");
  dxf->footer(
      Wrapped("Each shape is on a layer named after its file; its enhancement points are POINT "
              "entities. Coordinates are the stored values exactly."));
  dxf->callback([&] { command = [&] { return DxfCommand(files, output, io); }; });

  // A shape file's bytes on a terminal are refused, unless forced.
  bool force = false;
  const char* forceHelp = "Write the shape file to the standard output even when it is a terminal";
  const char* fromNote =
      "Writes the shape file the program would store for the points (values rounded to six bytes "
      "as it stores them). Malformed lines, more than 60 points of a kind and values that do not "
      "fit a six-byte real are refused, with the line and the reason, and no file is written. IN "
      "or OUT may be - for the standard input or output.";
  CLI::App* fromCsv = app.add_subcommand("from-csv", "A shape file from points in csv");
  fromCsv->add_option("IN", input, "Points as csv (kind,index,x,y)")->required();
  fromCsv->add_option("OUT", output, "The shape file to write")->required();
  // The flag's handle is kept so that it can be taken out again before the parser writes its own
  // help. Both flags set the same variable.
  CLI::Option* csvForce = fromCsv->add_flag("-f,--force", force, forceHelp);
  fromCsv->footer(Wrapped(fromNote));
  fromCsv->callback([&] { command = [&] { return FromCsvCommand(input, output, io); }; });

  CLI::App* fromJson = app.add_subcommand("from-json", "A shape file from points in JSON");
  fromJson->add_option("IN", input, "Points as JSON")->required();
  fromJson->add_option("OUT", output, "The shape file to write")->required();
  CLI::Option* jsonForce = fromJson->add_flag("-f,--force", force, forceHelp);
  fromJson->footer(Wrapped(fromNote));
  fromJson->callback([&] { command = [&] { return FromJsonCommand(input, output, io); }; });

  // A first word that names no subcommand is said so, not as a missing subcommand.
  const auto named = [&app](const char* word) {
    // With an empty filter this lists every declared subcommand; the call without arguments, used
    // further down, lists those found in the parse.
    for (const CLI::App* sub : app.get_subcommands({})) {
      if (sub->check_name(word)) return true;
    }
    return false;
  };
  // Looks at the first word alone, before the parser does. If an option comes first, as in "-x
  // shwo", the parser reports the fault instead.
  if (argc > 1 && argv[1][0] != '-' && !named(argv[1])) {
    err << UnknownSubcommandMessage(argv[1], app) << "\n" << UsagePointer(nullptr) << "\n";
    return kBadCommandLine;
  }
  std::vector<const char*> arguments = WithLongVersion(argc, argv);
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::ParseError& e) {
    // After a failed parse this holds the subcommands reached before the error, so the message can
    // point at the right help; it is empty if the error came before one was recognised.
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    const CLI::App* subcommand = parsed.empty() ? nullptr : parsed.back();
    // CLI11 also throws for --help and --version, with the success code, so these are not faults.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      // The cast tells help from the version: the version takes this branch even on a terminal, as
      // the manual page layout is for help alone.
      if (!io.outputIsTerminal || dynamic_cast<const CLI::CallForHelp*>(&e) == nullptr) {
        // The help of a redirected output is as it was before -f came.
        fromCsv->remove_option(csvForce);
        fromJson->remove_option(jsonForce);
        return app.exit(e, out, err);
      }
      out << HelpPage(subcommand != nullptr ? *subcommand : app, subcommand == nullptr);
      return 0;
    }
    if (io.errorsAreTerminal) {
      // A word before the subcommand is the tool's own, and so is the help pointed at.
      if (subcommand != nullptr && !app.remaining().empty()) subcommand = nullptr;
      err << UsageMessage(e, app, subcommand);
    } else {
      err << "vordix-shape: " << e.what();
    }
    err << "\n" << UsagePointer(subcommand) << "\n";
    return kBadCommandLine;
  }
  // A shape file is binary: on a terminal it would be a screen of garbage.
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  // These two write binary data; the other subcommands produce text and may go to a terminal.
  const bool writesShapeFile =
      !chosen.empty() && (chosen.back() == fromCsv || chosen.back() == fromJson);
  if (writesShapeFile && output == kStandardStream && io.outputIsTerminal && !force) {
    err << "vordix-shape: " << chosen.back()->get_name()
        << ": a shape file is not written to a terminal; redirect the standard output or use -f "
           "(--force)\n"
        << UsagePointer(chosen.back()) << "\n";
    return kBadCommandLine;
  }
  // Flushing before the stream is tested brings out errors still hidden in its buffer, such as a
  // full disk. A failed stream gives 1 whatever the subcommand returned, so lost output is not
  // reported as success.
  const int status = command();
  out.flush();
  if (!out) {
    err << "vordix-shape: standard output: write error\n";
    return 1;
  }
  return status;
}
