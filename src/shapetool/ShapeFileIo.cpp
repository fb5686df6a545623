#include "shapetool/ShapeFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shapetool/ShortestDecimal.h"

namespace {

constexpr int kImageSize = ShapeImage::kSize;

std::string SystemReason(int code) {
  return std::strerror(code);
}

// Reads the whole stream: its first 1536 bytes into image and its length into size.
bool ReadAll(int fd, ShapeImage& image, std::uintmax_t& size, std::string& error) {
  std::uint8_t chunk[4096];
  size = 0;
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = SystemReason(errno);
      return false;
    }
    if (n == 0) return true;
    const auto got = static_cast<std::uintmax_t>(n);
    if (size < kImageSize) {
      const std::uintmax_t room = kImageSize - size;
      std::memcpy(image.bytes + size, chunk, static_cast<std::size_t>(got < room ? got : room));
    }
    size += got;
  }
}

void CheckCount(const char* kind, const StoredCount& count, std::vector<std::string>& faults) {
  if (count.valid) return;
  // Beyond the 32-bit range the program's restore stops (207) instead of reading a count.
  const bool restorable = Abs(count.value) < FromParts(false, 4294967295u, -1);  // 2^31 - 1/2
  faults.push_back(std::string("the ") + kind + " count holds " + ShortestDecimal(count.slot) +
                   ", not a whole number from 0 to 60; read as " + std::to_string(count.count) +
                   (restorable ? ", as the program reads it" : " (the program cannot restore it)"));
}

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

// Writes all bytes to fd; 0, or the reason it could not.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

std::string PathInMessages(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

bool ReadShapeFile(const std::string& path, ShapeFileContents& contents, std::string& error) {
  contents = ShapeFileContents{};
  contents.path = path;
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemReason(errno);
    return false;
  }
  ShapeImage image;
  const bool read = ReadAll(fd, image, contents.size, error);
  if (!standardInput) ::close(fd);
  if (!read) return false;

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
  if (contents.Sound() && contents.shape.unkeptSlots > 0) {
    const int n = contents.shape.unkeptSlots;
    contents.warnings.push_back(Plural(n, "slot", "slots") + " outside the counted points " +
                                (n == 1 ? "holds" : "hold") +
                                " bytes other than zeros, which are no part of the shape");
  }
  if (int odd = OddZeros(contents.shape.points); odd > 0) {
    contents.warnings.push_back(
        Plural(odd, "value reads", "values read") + " as 0 but " + (odd == 1 ? "is" : "are") +
        " not stored as six zero bytes; the text forms write 0 for " + (odd == 1 ? "it" : "them"));
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& error) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemReason(errno);
    return false;
  }
  bytes.clear();
  bool read = true;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = SystemReason(errno);
      read = false;
    }
    if (n <= 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      error = "longer than " + std::to_string(limit) + " bytes";
      read = false;
      break;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  if (!standardInput) ::close(fd);
  return read;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  // A plain file (or a new one) is written beside itself under a name of its own and renamed
  // over it once whole, so that a failure leaves the old file as it was and removes only what
  // this write made. A device, a pipe or a link is written as it is and never removed.
  struct stat existing {};
  const bool exists = ::lstat(path.c_str(), &existing) == 0;
  const bool direct = exists && !S_ISREG(existing.st_mode);
  std::string temporary = path + ".vordix-shape-XXXXXX";
  const int fd =
      direct ? ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC) : ::mkstemp(temporary.data());
  if (fd < 0) {
    error = SystemReason(errno);
    return false;
  }
  int failure = WriteAll(fd, bytes);
  if (!direct && failure == 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~mask;
    if (::fchmod(fd, mode) != 0) failure = errno;
  }
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (!direct && failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    error = SystemReason(failure);
    if (!direct) ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool WriteShapeFile(const std::string& path, const ShapeImage& image, std::string& error) {
  return WriteWholeFile(
      path, {reinterpret_cast<const char*>(image.bytes), static_cast<std::size_t>(kImageSize)},
      error);
}
