#include "shapetool/CommandLine.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shapetool/ShapeCommands.h"

namespace {

constexpr int kBadCommandLine = 2;

constexpr const char* kValuesNote =
    "Values are written as their shortest decimal: the fewest digits that the program reads "
    "back as exactly the same six bytes (3.25, -0.001, 1.5e20).";

// A footer's paragraphs wrapped at 79 columns.
std::string Wrapped(const std::string& text) {
  constexpr std::size_t kWidth = 79;
  std::string wrapped, line;
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::istringstream words(paragraph);
    line.clear();
    for (std::string word; words >> word;) {
      if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
        wrapped += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    wrapped += line + "\n";
  }
  if (!wrapped.empty()) wrapped.pop_back();
  return wrapped;
}

// The choices of --braille and --colour.
Choice ChoiceOf(const std::string& word) {
  return word == "always" ? Choice::kYes : word == "never" ? Choice::kNo : Choice::kAuto;
}

std::string Version() {
#ifdef VORDIX_SHAPE_VERSION
  return std::string("vordix-shape ") + VORDIX_SHAPE_VERSION;
#else
  return "vordix-shape";
#endif
}

}  // namespace

int RunShapeTool(int argc, const char* const* argv, ToolChannels io) {
  std::ostream& out = io.out;
  std::ostream& err = io.err;
  CLI::App app{"Shows, plots and converts the 1536-byte shape files that vordix stores.",
               "vordix-shape"};
  app.set_version_flag("--version", Version(), "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.require_subcommand(1);
  app.footer(Wrapped(
      "Run 'vordix-shape SUBCOMMAND --help' for a subcommand's own help.\n"
      "Exit status: 0 done; 1 a file that cannot be read or written, or is no sound shape file "
      "(not 1536 bytes long, or a count outside 0 to 60); 2 a bad command line; 128 + N signal N "
      "while an output file was written (the file is left as it was)."));

  std::function<int()> command;
  std::vector<std::string> files;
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
  plotCommand
      ->add_option("-W,--width", plot.columns,
                   "Columns of the picture (default: the terminal's, else 80)")
      ->check(CLI::Range(20, 1000));
  plotCommand
      ->add_option("-H,--height", plot.rows,
                   "Rows of the picture (default: the terminal's, else 24)")
      ->check(CLI::Range(8, 1000));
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

  const char* fromNote =
      "Writes the shape file the program would store for the points (values rounded to six bytes "
      "as it stores them). Malformed lines, more than 60 points of a kind and values that do not "
      "fit a six-byte real are refused, with the line and the reason, and no file is written. IN "
      "or OUT may be - for the standard input or output.";
  CLI::App* fromCsv = app.add_subcommand("from-csv", "A shape file from points in csv");
  fromCsv->add_option("IN", input, "Points as csv (kind,index,x,y)")->required();
  fromCsv->add_option("OUT", output, "The shape file to write")->required();
  fromCsv->footer(Wrapped(fromNote));
  fromCsv->callback([&] { command = [&] { return FromCsvCommand(input, output, io); }; });

  CLI::App* fromJson = app.add_subcommand("from-json", "A shape file from points in JSON");
  fromJson->add_option("IN", input, "Points as JSON")->required();
  fromJson->add_option("OUT", output, "The shape file to write")->required();
  fromJson->footer(Wrapped(fromNote));
  fromJson->callback([&] { command = [&] { return FromJsonCommand(input, output, io); }; });

  // A first word that names no subcommand is said so, not as a missing subcommand.
  const auto named = [&app](const char* word) {
    for (const CLI::App* sub : app.get_subcommands({})) {
      if (sub->check_name(word)) return true;
    }
    return false;
  };
  if (argc > 1 && argv[1][0] != '-' && !named(argv[1])) {
    err << "vordix-shape: unknown subcommand '" << argv[1]
        << "'\nTry 'vordix-shape --help' for more information.\n";
    return kBadCommandLine;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
      return app.exit(e, out, err);
    std::string where = "vordix-shape";
    for (const CLI::App* sub : app.get_subcommands()) where += " " + sub->get_name();
    err << "vordix-shape: " << e.what() << "\nTry '" << where << " --help' for more information.\n";
    return kBadCommandLine;
  }
  const int status = command();
  out.flush();
  if (!out) {
    err << "vordix-shape: standard output: write error\n";
    return 1;
  }
  return status;
}
