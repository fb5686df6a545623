#pragma once
// Whole files as vordix-shape reads and writes them: through the program's FileSystem, so that
// an output is stored as the program stores a shape file. The name gets the whole new file or
// keeps its old one (a failed or interrupted write leaves nothing else behind), a link replaces
// the file it points to, a device is written in place, and a folder, a FIFO, a socket or a
// read-only file is refused at once. "-" is the standard input or output.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

// Where the tool's files come from: the file system and the standard input.
struct ToolFiles {
  FileSystem& files;
  std::istream& in;
};

// The whole file at path ("-": the standard input) into bytes, at most limit of them; false with
// the reason in error when it cannot be read or is longer.
bool ReadWholeFile(ToolFiles source, const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& error);

// The status of a write: the file written, not written (the reason in error), or 128 + N when
// termination signal N (2 for the interrupt key) came while it was written.
inline constexpr int kWritten = 0;
inline constexpr int kNotWritten = 1;

// Stores bytes under path ("-" is not taken here). While it writes, the termination signals and
// the interrupt key are only noted: one that comes lets the write go (the name keeps what it
// held) and its status is 128 + N; one that comes after the last byte lets it finish, with the
// same status.
int WriteWholeFile(FileSystem& files, const std::string& path, std::string_view bytes,
                   std::string& error);
