#pragma once
// The help of vordix-shape and of each subcommand as a person at a terminal reads it, laid out
// as a manual page: the usage line, what the command does, its options each with the word for
// its value and the values it takes, then the notes. The text comes from the command line's own
// definition (CLI11), so that both helps say the same.

#include <CLI/CLI.hpp>
#include <string>

// The help of the tool (the subcommands and its options) or of one subcommand; every line at
// most 79 columns.
std::string HelpPage(const CLI::App& command, bool tool);

// The word for the value of an option, as the help and the messages name it ("" when it takes
// none), and the values it takes ("" when any).
struct OptionValue {
  std::string word;
  std::string takes;
};
OptionValue ValueOf(const CLI::Option& option);

// A paragraph broken into lines of at most 79 columns, each but the first begun with indent
// blanks.
std::string WrappedAt79(const std::string& text, std::size_t indent = 0);
