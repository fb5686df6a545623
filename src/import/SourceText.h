#pragma once
// The source text of an import: asked for by name, opened, read line by line as a three-character
// tag and the rest, and closed. Shared by the .wri, .xyp and .svs imports; the line rules are
// those of the console channels (a lone line feed ends a line as CR LF would).

#include <string_view>

#include "runtime/FixedString.h"
#include "runtime/TextChannel.h"

using RawLineText = FixedString<100>;
using RecordTagText = FixedString<3>;
using LineBufferText = FixedString<254>;
using NumberTextText = FixedString<20>;

// The reader's process-wide state; it keeps its content from one import to the next.
struct SourceTextReader {
  TextChannel sourceText;
  FixedString<30> sourceName;      // as typed, without extension
  FixedString<30> sourceFileName;  // sourceName and the extension, cut at 30
  RawLineText rawLine;             // the line read last, later without its tag
  RecordTagText recordTag;
  LineBufferText lineBuffer;
  NumberTextText numberText;
  // The last ReadRawLine found the end of the text before any character of a line: the line it
  // delivered (empty) is not part of the text.
  bool readPastEnd = false;
};

extern SourceTextReader reader;

// Arms the failure report, asks "What is the name of the textfile(do not include <ext>)?",
// echoes the file name right-aligned in 20 columns and opens it.
void OpenSourceText(std::string_view extension);
// The next line, its first 100 characters, into rawLine; the rest of the line is skipped.
// At the end of the text rawLine is empty, at every further call too.
void ReadRawLine();
// rawLine := its characters from the 4th on.
void StripTag();
// ReadRawLine; recordTag := the first three characters; lineBuffer := the rest, untrimmed.
void ReadSourceLine();
// Removes the leading and trailing blanks (code 32 only) of lineBuffer.
void TrimLineBuffer();
void CloseSourceText();

// Back to the start state (in-process runs of the program).
void ResetSourceTextReader();
