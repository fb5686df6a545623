#pragma once
// Shape files as the tool reads them (WholeFiles.h): read as the program restores them and
// checked against what the program stores.

#include <cstdint>
#include <string>
#include <vector>

#include "files/ShapeCodec.h"
#include "shapetool/WholeFiles.h"

struct ShapeFileContents {
  std::string path;                   // as given
  std::uintmax_t size = 0;            // the file's length in bytes
  DecodedShape shape;                 // what the program restores from it
  std::vector<std::string> faults;    // why it is no shape file as the program stores one
  std::vector<std::string> warnings;  // bytes that the text forms of the points do not keep

  bool Sound() const { return faults.empty(); }
};

// Reads the file at path ("-": the standard input). Returns false, with the reason in error,
// when it cannot be read at all (or is longer than 16 MiB); a file of another length than 1536
// bytes or with a count outside 0 to 60 is read as the program reads it, with a fault that says
// so.
bool ReadShapeFile(ToolFiles source, const std::string& path, ShapeFileContents& contents,
                   std::string& error);

// A path as messages name it: "standard input" for "-".
std::string PathInMessages(const std::string& path);
