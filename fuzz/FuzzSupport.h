#pragma once
// What the fuzz targets share: the whole program run in-process on a keyboard script inside a
// scratch folder, and the checks that must hold after any run.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/MemoryConsole.h"

// Creates the scratch folder once, makes it the working directory and empties it. File names
// with a folder part are refused there, so a run never touches files outside it.
void EnterEmptyScratchFolder();
// Lays out the fixture files a.xyp, a.svs, a.wri and a.shp in the scratch folder, so that a
// script's imports and restores of "a" find something to read.
void LayOutFixtures();
// Writes a file into the scratch folder (a source text for an import). The checks afterwards
// pass over a file that still holds what was laid here.
void PutScratchFile(const char* name, std::string_view bytes);

// Runs the program from start-up on script as its standard input; correcting: as at a terminal,
// where a mistyped number is asked again and a failed command leaves the shapes as they were.
RunResult RunWholeProgram(const std::string& script, bool correcting = false);

// A keyboard script and the files it works on, in one input: the script, then for each file a
// line feed, "--- ", its name, a line feed and its bytes up to the next "\n--- " (or the end).
// A name that could reach outside the scratch folder, or hide there, is passed over.
struct ScriptWithFiles {
  std::string script;
  std::vector<std::pair<std::string, std::string>> files;
};
ScriptWithFiles SplitScriptAndFiles(std::string_view input);
// Lays out the fixtures and then the files of input (which may replace them), and runs the
// program on its script.
RunResult RunScriptWithFiles(std::string_view input, bool correcting);

enum class ImportKind { kXyp, kSvs, kWri };
// Runs one import of the given kind in-process: the first line of data is what the user types
// after the file name (the counts; nothing for .wri), the rest is the source text "f" + extension.
// Afterwards checks the exit status and the shape files written.
void FuzzOneImport(ImportKind kind, const std::uint8_t* data, std::size_t size);

// Stops the fuzzer (abort) when status is not one the program can end with.
void CheckExitStatus(const RunResult& run);
// Stops the fuzzer when a file in the scratch folder that the run made or changed (not one that
// holds what PutScratchFile laid) is not a shape file of 1536 bytes with both counts whole
// numbers from 0 to 60.
void CheckShapeFiles();
