#pragma once
// Shape files as the tool reads and writes them: whole files by path ("-" is the standard input
// or output), read as the program restores them and checked against what the program stores.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/ShapeCodec.h"

struct ShapeFileContents {
  std::string path;                   // as given
  std::uintmax_t size = 0;            // the file's length in bytes
  DecodedShape shape;                 // what the program restores from it
  std::vector<std::string> faults;    // why it is no shape file as the program stores one
  std::vector<std::string> warnings;  // bytes that the text forms of the points do not keep

  bool Sound() const { return faults.empty(); }
};

// Reads the file at path. Returns false, with the system's reason in error, when it cannot be
// read at all; a file of another length than 1536 bytes or with a count outside 0 to 60 is read
// as the program reads it, with a fault that says so.
bool ReadShapeFile(const std::string& path, ShapeFileContents& contents, std::string& error);

// Writes the 1536 bytes to path as WriteWholeFile does.
bool WriteShapeFile(const std::string& path, const ShapeImage& image, std::string& error);

// The whole file at path ("-": the standard input) into bytes, at most limit of them; false with
// the reason in error when it cannot be read or is longer.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& error);

// Writes bytes to path ("-" is not taken here), creating it or putting them in place of what it
// held. A plain file is replaced only once the bytes are all written, so that a failure leaves
// it as it was (and no new file behind); a device or a pipe is written as it is. On failure
// error holds the reason.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// A path as messages name it: "standard input" for "-".
std::string PathInMessages(const std::string& path);
