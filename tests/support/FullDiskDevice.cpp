/*
 * Tries the candidates for a full device in turn and returns the first on which a one-byte write
 * really fails with ENOSPC; on Windows there is only the reason for having none.
 */
#include "support/FullDiskDevice.h"

#ifdef _WIN32

FullDiskDevice FindFullDiskDevice(const std::filesystem::path&) {
  return {"", "Windows has no device that is always full"};
}

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr unsigned kMajor = 1;
constexpr unsigned kMinor = 7;

bool IsTheFullDevice(const char* path) {
  struct stat info;
  return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) == kMajor &&
         minor(info.st_rdev) == kMinor;
}

// A write to it fails as a full disk does (a node on a file system mounted without devices
// cannot even be opened).
bool WritesMeetAFullDisk(const char* path) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const char byte = 0;
  // errno is read before close, which may change it.
  bool full = ::write(fd, &byte, 1) < 0 && errno == ENOSPC;
  ::close(fd);
  return full;
}

}  // namespace

FullDiskDevice FindFullDiskDevice(const std::filesystem::path& folder) {
  const std::string own = (folder / "full").string();
  // Fails without the right to make nodes, or when the name is taken; the system's device is tried
  // then.
  if (::mknod(own.c_str(), S_IFCHR | 0666, makedev(kMajor, kMinor)) == 0) {
    if (WritesMeetAFullDisk(own.c_str())) return {own, ""};
    ::unlink(own.c_str());
  }
  // The identity check comes first, so that a regular file under this name is never written to.
  if (IsTheFullDevice("/dev/full") && WritesMeetAFullDisk("/dev/full")) return {"/dev/full", ""};
  return {"", "no full device: none can be made in " + folder.string() +
                  " and /dev/full is not the character device 1, 7"};
}

#endif
