/*
 * Turns a file's bytes into a decoded shape and two lists of messages about it. ReadShapeFile lays
 * the bytes over an image of fixed size, decodes that, then checks the length, the two counts and
 * the stored values. Only a failed read returns false; whatever else is wrong becomes a fault or a
 * warning beside the shape. The faults have to be complete before the warnings begin, since one
 * warning is given only when Sound() holds.
 */
#include "shapetool/ShapeFileIo.h"

#include <algorithm>
#include <cstring>

#include "shapetool/ShortestDecimal.h"

namespace {

constexpr int kImageSize = ShapeImage::kSize;

// 2^24 bytes, 16 MiB: far above 1536, so that a file of a wrong length is still read and gets a
// fault.
constexpr std::size_t kLongestFile = 1 << 24;  // a shape file is 1536 bytes

void CheckCount(const char* kind, const StoredCount& count, std::vector<std::string>& faults) {
  if (count.valid) return;
  // Beyond the 32-bit range the program's restore stops (207) instead of reading a count.
  const bool restorable = Abs(count.value) < FromParts(false, 4294967295u, -1);  // 2^31 - 1/2
  faults.push_back(std::string("the ") + kind + " count holds " + ShortestDecimal(count.slot) +
                   ", not a whole number from 0 to 60; read as " + std::to_string(count.count) +
                   (restorable ? ", as the program reads it" : " (the program cannot restore it)"));
}

// A first byte of 0 makes the real zero whatever the other five hold: 00 00 00 00 00 80 is
// counted, six zero bytes are not. The columns are indexed from 1.
int OddZeros(const ShapePoints& points) {
  int odd = 0;
  auto check = [&odd](const CoordColumn& column, int count) {
    for (int i = 1; i <= count; ++i) {
      const Real6& value = column[i];
      if (value.bytes[0] == 0 && !(value == Real6{})) ++odd;
    }
  };
  check(points.dataX, points.dataCount);
  check(points.dataY, points.dataCount);
  check(points.enhX, points.enhCount);
  check(points.enhY, points.enhCount);
  return odd;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string PathInMessages(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

bool ReadShapeFile(ToolFiles source, const std::string& path, ShapeFileContents& contents,
                   std::string& error) {
  // Clears what an earlier file left in a reused struct; otherwise its faults would be added to
  // this one's.
  contents = ShapeFileContents{};
  contents.path = path;
  std::string bytes;
  if (!ReadWholeFile(source, path, kLongestFile, bytes, error)) return false;
  contents.size = bytes.size();
  ShapeImage image;  // a shorter file reads as if zeros followed
  // Copies no more than the image holds: 10 bytes of a 10-byte file, 1536 of a 2000-byte one.
  std::memcpy(image.bytes, bytes.data(), std::min<std::size_t>(bytes.size(), kImageSize));

  contents.shape = DecodeShape(image);
  if (contents.size != kImageSize) {
    contents.faults.push_back(
        "is " + std::to_string(contents.size) + (contents.size == 1 ? " byte" : " bytes") +
        " long, not the 1536 of a shape file; " +
        (contents.size < kImageSize ? "read as if zeros followed"
                                    : "the bytes after the first 1536 are not read"));
  }
  CheckCount("data", contents.shape.data, contents.faults);
  CheckCount("enhancement", contents.shape.enh, contents.faults);
  // Which slots lie outside the points depends on the counts, so this is told only when the length
  // and both counts are right.
  if (contents.Sound() && contents.shape.unkeptSlots > 0) {
    const int n = contents.shape.unkeptSlots;
    contents.warnings.push_back(Plural(n, "slot", "slots") + " outside the counted points " +
                                (n == 1 ? "holds" : "hold") +
                                " bytes other than zeros, which are no part of the shape");
  }
  // Given for unsound files too. x and y are counted separately, so one point can add two.
  if (int odd = OddZeros(contents.shape.points); odd > 0) {
    contents.warnings.push_back(
        Plural(odd, "value reads", "values read") + " as 0 but " + (odd == 1 ? "is" : "are") +
        " not stored as six zero bytes; the text forms write 0 for " + (odd == 1 ? "it" : "them"));
  }
  return true;
}
