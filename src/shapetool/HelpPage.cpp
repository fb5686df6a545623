/*
 * Lays out the help shown on a terminal as a manual page, reading names, descriptions and footers
 * from the CLI11 objects so that it follows the declared options. A page is a usage line, the
 * description, an aligned list of subcommands or options, and the footer. The word wrapping is
 * also used for the footers when the command line is built, and the list layout relies on it to
 * indent continuation lines.
 */
#include "shapetool/HelpPage.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

constexpr std::size_t kWidth = 79;

struct HelpLine {
  std::string name;
  std::string text;
};

// Each name, padded to one column, before its text wrapped under that column.
std::string Listed(const std::vector<HelpLine>& lines) {
  std::size_t width = 0;
  for (const HelpLine& line : lines) width = std::max(width, line.name.size());
  // Two blanks before the longest name and two after it: with "-V, --version", 13 characters, the
  // text starts after 17.
  const std::size_t column = 2 + width + 2;
  std::string text;
  for (const HelpLine& line : lines) {
    // The words wrapped as if the name were one word as wide as the column.
    const std::string placeholder(column - 1, 'n');
    std::string item = WrappedAt79(placeholder + " " + line.text, column);
    // The replacement is exactly as long as the placeholder and its blank, so the line breaks
    // already chosen still fit. Putting the name in afterwards keeps its own blanks from being
    // wrapped.
    item.replace(0, column, "  " + line.name + std::string(width - line.name.size() + 2, ' '));
    text += item + "\n";
  }
  return text;
}

// "Columns of the picture" as "columns of the picture": a list item begins in lower case.
std::string Lowered(std::string text) {
  // A second capital marks an abbreviation, which is kept: "SVG" stays, while "An SVG picture"
  // becomes "an SVG picture".
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

std::string OptionNames(const CLI::Option& option) {
  std::string names;
  for (const std::string& s : option.get_snames()) names += "-" + s + ", ";
  // Four blanks stand where "-W, " would be, so the long names line up.
  if (names.empty()) names = "    ";
  for (std::size_t i = 0; i < option.get_lnames().size(); ++i)
    names += (i > 0 ? ", --" : "--") + option.get_lnames()[i];
  const std::string word = ValueOf(option).word;
  return word.empty() ? names : names + " " + word;
}

std::string Operands(const CLI::App& command) {
  std::string operands;
  for (const CLI::Option* option : command.get_options()) {
    if (!option->get_positional() || option->nonpositional()) continue;
    operands += " " + option->get_name();
    // An operand that takes several values is shown as "FILE...", one that takes a single value as
    // "IN".
    if (option->get_items_expected_max() > 1) operands += "...";
  }
  return operands;
}

}  // namespace

OptionValue ValueOf(const CLI::Option& option) {
  // A flag takes no value, so its word is empty and nothing is printed after its name.
  if (option.get_items_expected_max() == 0) return {};
  const std::string name = option.get_lnames().empty() ? "" : option.get_lnames().front();
  // The limits and words here are text alone; the checks that enforce them are in CommandLine.cpp
  // and must be changed along with these.
  if (name == "width") return {"COLUMNS", "20 to 1000"};
  if (name == "height") return {"ROWS", "8 to 1000"};
  if (name == "braille" || name == "colour") return {"WHEN", "auto, always or never"};
  return {"FILE", ""};
}

std::string WrappedAt79(const std::string& text, std::size_t indent) {
  std::string wrapped, line;
  // The line's length cannot tell this, because a continuation line already holds its indent.
  bool fresh = true;  // no word on the line yet
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // A line may be exactly 79 wide, indent included. A longer single word is not split but runs
    // past the edge.
    if (!fresh && line.size() + 1 + word.size() > kWidth) {
      wrapped += line + "\n";
      line = std::string(indent, ' ');
      fresh = true;
    }
    line += (fresh ? "" : " ") + word;
    fresh = false;
  }
  // The last line has no line break; callers add their own.
  return wrapped + line;
}

std::string HelpPage(const CLI::App& command, bool tool) {
  std::string text;
  std::vector<HelpLine> options;
  if (tool) {
    text +=
        "Usage: vordix-shape SUBCOMMAND [OPTION]... [--] FILE...\n"
        "       vordix-shape -h | --help | -V | --version\n\n";
    text += WrappedAt79(command.get_description()) + "\n\nSubcommands:\n";
    std::vector<HelpLine> subcommands;
    for (const CLI::App* sub : command.get_subcommands({})) {
      subcommands.push_back({sub->get_name() + Operands(*sub), Lowered(sub->get_description())});
    }
    text += Listed(subcommands);
    options = {{"-h, --help", "show this help and end"},
               {"-V, --version", "show the version and end"}};
  } else {
    text += "Usage: vordix-shape " + command.get_name() + " [OPTION]... [--]" + Operands(command) +
            "\n\n" + WrappedAt79(command.get_description() + ".") + "\n";
    for (const CLI::Option* option : command.get_options()) {
      // Operands are already in the usage line, and the help option is added last in the page's
      // own words.
      if (option == command.get_help_ptr() || !option->nonpositional()) continue;
      std::string about = Lowered(option->get_description());
      // The last word of the values serves as the test: "1000" is not in the text of --width, so
      // "; COLUMNS is 20 to 1000" is added, while --braille already mentions "never".
      const std::string takes = ValueOf(*option).takes;
      // The values, unless the text lists them already.
      if (!takes.empty() && about.find(takes.substr(takes.rfind(' ') + 1)) == std::string::npos)
        about += "; " + ValueOf(*option).word + " is " + takes;
      options.push_back({OptionNames(*option), about});
    }
    options.push_back({"-h, --help", "show this help and end"});
  }
  text += "\nOptions:\n" + Listed(options);
  // The footer is copied as it is, having been wrapped when it was set.
  if (!command.get_footer().empty()) text += "\n" + command.get_footer() + "\n";
  return text;
}
