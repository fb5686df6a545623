#pragma once
// The message about a command line that vordix-shape cannot take, in the tool's own words and
// in one style with its other messages: "vordix-shape: ", the subcommand where there is one,
// then what is wrong, in lower case, with a "did you mean" for a mistyped option or subcommand:
//   vordix-shape: unknown subcommand 'shwo' (did you mean 'show'?)
//   vordix-shape: plot: unknown option '--widht' (did you mean '--width'?)
//   vordix-shape: from-csv: missing OUT
// The pointer to the help follows on a line of its own (UsagePointer).

#include <CLI/CLI.hpp>
#include <string>

// The first line for the error that parsing the arguments raised; subcommand is the one the
// error is about (null: the tool's own arguments).
std::string UsageMessage(const CLI::ParseError& error, const CLI::App& tool,
                         const CLI::App* subcommand);

// The message about a first word that names no subcommand.
std::string UnknownSubcommandMessage(const std::string& word, const CLI::App& tool);

// "Try 'vordix-shape plot --help' for more information."
std::string UsagePointer(const CLI::App* subcommand);
