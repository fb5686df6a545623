#pragma once
// The command line of vordix-shape (CLI11): the subcommands show, csv, json, svg, plot, dxf,
// from-csv and from-json, --help for the tool and for each subcommand, and --version. A command
// line that cannot be taken is reported on err with exit status 2; help and the version go to
// out with status 0; otherwise the subcommand's own status (ShapeCommands.h). The files are
// read and written through io.source.

#include "shapetool/ShapeCommands.h"

int RunShapeTool(int argc, const char* const* argv, ToolChannels io);
