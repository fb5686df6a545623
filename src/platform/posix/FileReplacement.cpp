#include "platform/posix/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/ErrorCodes.h"

namespace {

constexpr int kMaxLinks = 40;  // as many links as the system itself follows in one name
constexpr char kTemporaryTail[] = ".vordix-XXXXXX";

bool CopyName(const char* from, std::size_t length, char* to) {
  if (length >= PATH_MAX) return false;
  std::memcpy(to, from, length);
  to[length] = '\0';
  return true;
}

// The folder part of path, with its last slash ("" for a name in the working folder).
std::size_t FolderLength(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
}

// Follows the symbolic links of the name itself to the file they end in (which may not exist
// yet). Returns 0 or a code.
int ResolveLinks(const char* name, char* path) {
  if (!CopyName(name, std::strlen(name), path)) return io_code::kPathNotFound;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    char link[PATH_MAX];
    ssize_t n = ::readlink(path, link, sizeof link - 1);
    if (n < 0)
      return errno == EINVAL || errno == ENOENT ? 0
                                                : IoCodeFromErrno(errno, IoDirection::kOpen, path);
    link[n] = '\0';
    std::size_t folder = link[0] == '/' ? 0 : FolderLength(path);
    if (folder + static_cast<std::size_t>(n) >= PATH_MAX) return io_code::kPathNotFound;
    std::memcpy(path + folder, link, static_cast<std::size_t>(n) + 1);
  }
  return io_code::kPathNotFound;  // a circle of links
}

// The code of a failed open of name, from errno as the failure left it.
int OpenCode(const char* name) {
  return IoCodeFromErrno(errno, IoDirection::kOpen, name);
}

}  // namespace

int FileReplacement::Begin(const char* name, FileStream& stream) {
  kind_ = Kind::kNone;
  if (int code = CreateNew(name, stream); code != -1) return code;
  // The name is taken: the store goes to the file it names.
  if (int code = ResolveLinks(name, target_); code != 0) return code;
  struct stat info;
  if (::stat(target_, &info) != 0) {
    if (errno != ENOENT) return OpenCode(target_);
    // A link to no file: the file it names is created.
    int code = CreateNew(target_, stream);
    return code == -1 ? io_code::kAccessDenied : code;
  }
  if (S_ISCHR(info.st_mode)) return OpenDevice(stream);
  // A folder, a FIFO or a socket is no file to store into; nor is a read-only file.
  if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return io_code::kAccessDenied;
  if (::access(target_, W_OK) != 0) return OpenCode(target_);
  return CreateReplacement(info, stream);
}

// Returns -1 when the name exists already, else 0 or a code.
int FileReplacement::CreateNew(const char* name, FileStream& stream) {
  int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? -1 : OpenCode(name);
  if (name != target_ && !CopyName(name, std::strlen(name), target_)) {
    ::close(fd);
    ::unlink(name);
    return io_code::kPathNotFound;
  }
  stream.Adopt(fd, true);
  kind_ = Kind::kNewFile;
  return 0;
}

// A device is written in place, as the printer's is.
int FileReplacement::OpenDevice(FileStream& stream) {
  if (int code = stream.CreateForWriting(target_); code != 0) return code;
  kind_ = Kind::kDevice;
  return 0;
}

int FileReplacement::CreateReplacement(const struct stat& old, FileStream& stream) {
  // "<folder>/.<name>.vordix-XXXXXX": hidden, beside the file, and created exclusively.
  std::size_t folder = FolderLength(target_);
  const char* base = target_ + folder;
  std::size_t length = folder + 1 + std::strlen(base) + sizeof kTemporaryTail - 1;
  if (length >= PATH_MAX) return io_code::kPathNotFound;
  std::memcpy(temporary_, target_, folder);
  temporary_[folder] = '.';
  std::strcpy(temporary_ + folder + 1, base);
  std::strcat(temporary_, kTemporaryTail);
  int fd = ::mkostemp(temporary_, O_CLOEXEC);
  if (fd < 0) return OpenCode(temporary_);
  if (::fchmod(fd, old.st_mode & 07777) != 0) {
    int code = OpenCode(temporary_);
    ::close(fd);
    ::unlink(temporary_);
    return code;
  }
  // The old file's owner, where the system lets the user give it (a privileged user may).
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) ::fchmod(fd, old.st_mode & 07777);
  }
  stream.Adopt(fd, true);
  kind_ = Kind::kReplace;
  return 0;
}

int FileReplacement::Commit(FileStream& stream) {
  const Kind kind = kind_;
  kind_ = Kind::kNone;
  int code = 0;
  // The new file is on the disk before it takes the name: a crash leaves the old or the new.
  // A file system that cannot flush (EINVAL) has nothing to flush it to.
  if (kind == Kind::kReplace && ::fsync(stream.Fd()) != 0 && errno != EINVAL) {
    code = IoCodeFromErrno(errno, IoDirection::kWrite);
  }
  int closeCode = stream.Close();
  if (code == 0) code = closeCode;
  if (kind == Kind::kReplace) {
    if (code == 0 && ::rename(temporary_, target_) != 0)
      code = IoCodeFromErrno(errno, IoDirection::kWrite);
    if (code != 0) ::unlink(temporary_);
  } else if (kind == Kind::kNewFile && code != 0) {
    ::unlink(target_);
  }
  return code;
}

void FileReplacement::Abandon(FileStream& stream) {
  const Kind kind = kind_;
  kind_ = Kind::kNone;
  stream.Close();
  if (kind == Kind::kReplace) ::unlink(temporary_);
  if (kind == Kind::kNewFile) ::unlink(target_);
}
