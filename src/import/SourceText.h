#pragma once
// The source text of an import: asked for by name, opened, read line by line as a three-character
// tag and the rest, and closed. Shared by the .wri, .xyp and .svs imports; the line rules are
// those of the console channels (a lone line feed ends a line as CR LF would).

#include <string_view>

#include "import/ImportState.h"

// Arms the failure report, asks "What is the name of the textfile(do not include <ext>)?",
// echoes the file name right-aligned in 20 columns and opens it. A name that lost characters at
// its 30 (the typed name, or the name with its extension) or holds a NUL character is not
// opened: the open fails with 3.
void OpenSourceText(Import& im, std::string_view extension);
// The next line, its first 100 characters, into rawLine; the rest of the line is skipped, and
// lineCut tells whether it held more than blanks.
// At the end of the text rawLine is empty, at every further call too.
void ReadRawLine(Import& im);
// rawLine := its characters from the 4th on.
void StripTag(Import& im);
// ReadRawLine; recordTag := the first three characters; lineBuffer := the rest, untrimmed.
void ReadSourceLine(Import& im);
// Removes the leading and trailing blanks (code 32 only) of lineBuffer.
void TrimLineBuffer(Import& im);
void CloseSourceText(Import& im);
