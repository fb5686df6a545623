/*
 * Turns a parser exception into one line in the tool's own wording. UsageMessage tries the cases
 * from the most specific to the least: a leftover word, something required that is missing, a bad
 * value of a known option, and last the parser's own text. The kind of error is found by its
 * exception class, the details by cutting up its message, so the cases depend on how CLI11 words
 * its messages. Suggestions compare the mistyped word with the names registered in the parser, so
 * a new option or subcommand is covered without a change here.
 */
#include "shapetool/UsageMessage.h"

#include <vector>

#include "shapetool/HelpPage.h"
#include "shapetool/NearestWord.h"

namespace {

std::string Quoted(const std::string& word) {
  return "'" + word + "'";
}

// Gives an empty string when NearestWord finds no candidate, so callers can append the result
// unconditionally.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates) {
  const std::string nearest = NearestWord(word, candidates);
  return nearest.empty() ? "" : " (did you mean " + Quoted(nearest) + "?)";
}

// The empty filter makes CLI11 return every registered subcommand; the call without an argument
// would give only those parsed from the command line.
std::vector<std::string> SubcommandNames(const CLI::App& tool) {
  std::vector<std::string> names;
  for (const CLI::App* sub : tool.get_subcommands({})) names.push_back(sub->get_name());
  return names;
}

std::vector<std::string> OptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

// The option that a message of the parser begins with ("--width: Value 5 not in range ...").
const CLI::Option* OptionNamed(const std::string& what, const CLI::App& command) {
  // Only a message that starts with a dash and has a colon can name an option here; for others the
  // result is null and the caller falls back to the parser's text.
  const std::size_t colon = what.find(':');
  if (what.empty() || what[0] != '-' || colon == std::string::npos) return nullptr;
  const std::string name = what.substr(0, colon);
  for (const CLI::Option* option : command.get_options()) {
    if (option->check_name(name)) return option;
  }
  return nullptr;
}

// The option needs at least one long or short name, since front() of an empty list is undefined.
// OptionNamed keeps to this by matching only names that begin with a dash.
std::string Display(const CLI::Option& option) {
  return option.get_lnames().empty() ? "-" + option.get_snames().front()
                                     : "--" + option.get_lnames().front();
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Three words come out as "a, b or c", two as "a or b", one as it is.
    text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  }
  return text;
}

}  // namespace

std::string UnknownSubcommandMessage(const std::string& word, const CLI::App& tool) {
  return "vordix-shape: unknown subcommand " + Quoted(word) +
         DidYouMean(word, SubcommandNames(tool));
}

std::string UsagePointer(const CLI::App* subcommand) {
  return "Try 'vordix-shape " + (subcommand != nullptr ? subcommand->get_name() + " " : "") +
         "--help' for more information.";
}

std::string UsageMessage(const CLI::ParseError& error, const CLI::App& tool,
                         const CLI::App* subcommand) {
  const CLI::App& command = subcommand != nullptr ? *subcommand : tool;
  const std::string where =
      "vordix-shape: " + (subcommand != nullptr ? subcommand->get_name() + ": " : "");
  const std::string what = error.what();
  // An unknown word is said first, also where the parser found something missing before it.
  const std::vector<std::string> extras = command.remaining();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr || !extras.empty()) {
    // The leftover word itself is preferred; the parser's message is cut after its ": " only when
    // the command holds no leftovers.
    const std::string word = extras.empty() ? what.substr(what.find(": ") + 2) : extras.front();
    if (!word.empty() && word[0] == '-')
      return where + "unknown option " + Quoted(word) + DidYouMean(word, OptionNames(command));
    return where + "unexpected argument " + Quoted(word);
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (subcommand == nullptr && what.rfind("A subcommand", 0) == 0)
      return where + "missing subcommand: " + Joined(SubcommandNames(tool));
    // "OUT is required" becomes "missing OUT". A message worded otherwise falls through to the
    // cases below.
    const std::size_t is = what.find(" is required");
    if (is != std::string::npos) return where + "missing " + what.substr(0, is);
  }
  if (const CLI::Option* option = OptionNamed(what, command)) {
    const OptionValue value = ValueOf(*option);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
      return where + Display(*option) + " needs a " + value.word;
    // Without a description of the accepted values there is nothing to put in the brackets, so the
    // parser's own text is used.
    if (!value.takes.empty())
      return where + "bad value for " + Display(*option) + " (" + value.word + " is " +
             value.takes + ")";
  }
  std::string lowered = what;
  // The second character is tested so that a word in capitals keeps its case: "File" becomes
  // "file", but "OUT" stays.
  if (lowered.size() > 1 && lowered[0] >= 'A' && lowered[0] <= 'Z' && lowered[1] >= 'a')
    lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
  return where + lowered;
}
