#pragma once
// The command line of vordix-shape (CLI11): the subcommands show, csv, json, svg, plot, dxf,
// from-csv and from-json, -h/--help for the tool and for each subcommand, -V/--version, and "--"
// before file names that begin with a dash. A command line that cannot be taken is reported on
// err with exit status 2 (a mistyped subcommand with a "did you mean"); help and the version go
// to out with status 0; otherwise the subcommand's own status (ShapeCommands.h). The files are
// read and written through io.source.
//
// For a person at a terminal: with io.errorsAreTerminal every message is in the tool's own words
// (UsageMessage.h); with io.outputIsTerminal the help is laid out as a manual page (HelpPage.h)
// and from-csv or from-json refuse to write a shape file to the standard output unless -f
// (--force) is given (status 2). Redirected, the help and the messages are the parser's own, as
// scripts have always seen them.

#include "shapetool/ShapeCommands.h"

int RunShapeTool(int argc, const char* const* argv, ToolChannels io);
