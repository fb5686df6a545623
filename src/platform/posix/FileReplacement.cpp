#include "platform/posix/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/posix/ErrorCodes.h"

namespace {

constexpr int kMaxLinks = 40;  // as many links as the system itself follows in one name
constexpr int kTemporaryTries = 100;
// ".vordix-" and six characters: short beside every name the system takes (a 255-byte name is
// replaced like any other), and the same for every store.
constexpr char kTemporaryHead[] = ".vordix-";
constexpr int kTemporaryLetters = 6;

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

// The name of an open descriptor's file, for linkat.
struct DescriptorName {
  explicit DescriptorName(int fd) { std::snprintf(chars, sizeof chars, "/proc/self/fd/%d", fd); }
  char chars[32];
};

// A file system that cannot do a rename that refuses to replace says so with one of these.
bool Unsupported(int err) {
  return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP;
}

// A fresh hidden name beside target in temporary: false when the folder's name is too long.
// The letters need not be unpredictable, only unlike another store's at the same moment: the
// clock, the store's address and the try mixed (no system call).
bool MakeTemporaryName(const char* target, const void* store, int attempt, char* temporary) {
  static constexpr char kLetters[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::size_t folder = FolderLength(target);
  if (folder + sizeof kTemporaryHead + kTemporaryLetters > PATH_MAX) return false;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  std::uint64_t mix =
      static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
      reinterpret_cast<std::uintptr_t>(store) ^ (static_cast<std::uint64_t>(attempt) << 50);
  mix = (mix ^ (mix >> 30)) * 0xbf58476d1ce4e5b9u;  // splitmix64's finish
  mix = (mix ^ (mix >> 27)) * 0x94d049bb133111ebu;
  mix ^= mix >> 31;
  std::memcpy(temporary, target, folder);
  char* at = temporary + folder;
  std::memcpy(at, kTemporaryHead, sizeof kTemporaryHead - 1);
  at += sizeof kTemporaryHead - 1;
  for (int i = 0; i < kTemporaryLetters; ++i, mix /= 62) *at++ = kLetters[mix % 62];
  *at = '\0';
  return true;
}

// The old file's permission bits and, where the system lets the user give it (a privileged user
// may), its owner, on the new file. Returns 0 or a code.
int TakeModeOf(const struct stat& old, int fd, const char* name) {
  if (::fchmod(fd, old.st_mode & 07777) != 0) return OpenCode(name);
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) ::fchmod(fd, old.st_mode & 07777);
  }
  return 0;
}

// Whether the folder of path lets a new file be created in it: 0 or the code the creation would
// meet.
int FolderTakesNewFile(const char* path) {
  char folder[PATH_MAX];
  std::size_t length = FolderLength(path);
  if (length == 0) {
    folder[length++] = '.';
  } else if (!CopyName(path, length, folder)) {
    return io_code::kPathNotFound;
  }
  folder[length] = '\0';
  return ::access(folder, W_OK | X_OK) == 0 ? 0 : OpenCode(path);
}

// The code a create would give a name before any file is made: no name at all is no file, a name
// that ends in a slash names a folder; 0 for a name a new file can take.
int NewNameCode(const char* name, std::size_t length) {
  if (length == 0) return io_code::kFileNotFound;
  if (name[length - 1] == '/') return io_code::kAccessDenied;
  return 0;
}

}  // namespace

int FileReplacement::Check(const char* name) {
  struct stat info;
  if (::lstat(name, &info) != 0) {
    if (errno != ENOENT) return OpenCode(name);
    if (int code = NewNameCode(name, std::strlen(name)); code != 0) return code;
    return FolderTakesNewFile(name);
  }
  char target[PATH_MAX];
  if (int code = ResolveLinks(name, target); code != 0) return code;
  if (::stat(target, &info) != 0)
    return errno == ENOENT ? FolderTakesNewFile(target) : OpenCode(target);
  if (S_ISCHR(info.st_mode)) return ::access(target, W_OK) == 0 ? kStoreToDevice : OpenCode(target);
  if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return io_code::kAccessDenied;
  if (::access(target, W_OK) != 0) return OpenCode(target);
  return FolderTakesNewFile(target);  // the new file is made beside the old one
}

int FileReplacement::Begin(const char* name, FileStream& stream) {
  kind_ = Kind::kNone;
  named_ = false;
  struct stat info;
  if (::lstat(name, &info) != 0) {
    if (errno != ENOENT) return OpenCode(name);
    std::size_t length = std::strlen(name);
    if (int code = NewNameCode(name, length); code != 0) return code;
    if (!CopyName(name, length, target_)) return io_code::kPathNotFound;
    return BeginNew(stream);
  }
  if (S_ISLNK(info.st_mode)) {
    // The store goes to the file the link names.
    if (int code = ResolveLinks(name, target_); code != 0) return code;
    if (::stat(target_, &info) != 0) {
      // A link to no file: the file it names is created.
      return errno == ENOENT ? BeginNew(stream) : OpenCode(target_);
    }
  } else if (!CopyName(name, std::strlen(name), target_)) {
    return io_code::kPathNotFound;
  }
  if (S_ISCHR(info.st_mode)) {
    // A device is written in place, as the printer's is.
    if (int code = stream.CreateForWriting(target_); code != 0) return code;
    kind_ = Kind::kDevice;
    return 0;
  }
  // A folder, a FIFO or a socket is no file to store into; nor is a read-only file.
  if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return io_code::kAccessDenied;
  if (::access(target_, W_OK) != 0) return OpenCode(target_);
  return BeginReplace(info, stream);
}

// The name is not looked at: the new file is written without a name in its folder and linked to
// the name at the commit. Whatever stands in the way (no unnamed files there, a folder that
// refuses, a name already taken) sends the store the careful way, so that every refusal and
// every failure comes where and as Begin gives it.
int FileReplacement::BeginForNewName(const char* name, FileStream& stream) {
  kind_ = Kind::kNone;
  named_ = false;
  std::size_t length = std::strlen(name);
  if (NewNameCode(name, length) == 0 && UnnamedFilesUsable() && CopyName(name, length, target_) &&
      OpenUnnamed(stream)) {
    kind_ = Kind::kNewName;
    return 0;
  }
  return Begin(name, stream);
}

int FileReplacement::BeginNew(FileStream& stream) {
  if (int code = OpenNewFile(stream); code != 0) return code;
  kind_ = Kind::kNewFile;
  return 0;
}

int FileReplacement::BeginReplace(const struct stat& old, FileStream& stream) {
  if (int code = OpenNewFile(stream); code != 0) return code;
  if (int code = TakeModeOf(old, stream.Fd(), target_); code != 0) {
    stream.Close();
    if (named_) ::unlink(temporary_);
    named_ = false;
    return code;
  }
  kind_ = Kind::kReplace;
  return 0;
}

bool FileReplacement::UnnamedFilesUsable() {
#ifdef O_TMPFILE
  // Such a file gets its name through its descriptor's name under /proc.
  if (unnamed_ == Unnamed::kUnknown)
    unnamed_ = ::access("/proc/self/fd", X_OK) == 0 ? Unnamed::kUsable : Unnamed::kUnusable;
  return unnamed_ == Unnamed::kUsable;
#else
  return false;
#endif
}

// A file without a name in target's folder, with the permission bits a created file gets (0666
// less the user's mask), on stream: true, or false with errno set.
bool FileReplacement::OpenUnnamed(FileStream& stream) {
#ifdef O_TMPFILE
  std::size_t folder = FolderLength(target_);
  std::memcpy(temporary_, target_, folder);
  if (folder == 0) temporary_[folder++] = '.';
  temporary_[folder] = '\0';
  int fd = ::open(temporary_, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  stream.Adopt(fd, true);
  named_ = false;
  return true;
#else
  (void)stream;
  errno = EOPNOTSUPP;
  return false;
#endif
}

// The new file in target's folder: without a name where the file system allows, else under a
// hidden name.
int FileReplacement::OpenNewFile(FileStream& stream) {
  if (UnnamedFilesUsable()) {
    if (OpenUnnamed(stream)) return 0;
    // A file system or a system without unnamed files says so with one of these.
    if (errno != EOPNOTSUPP && errno != ENOTSUP && errno != EISDIR && errno != EINVAL)
      return OpenCode(target_);
  }
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    if (!MakeTemporaryName(target_, this, attempt, temporary_)) return io_code::kPathNotFound;
    int fd = ::open(temporary_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      stream.Adopt(fd, true);
      named_ = true;
      return 0;
    }
    if (errno != EEXIST) return OpenCode(temporary_);
  }
  return io_code::kAccessDenied;
}

// Gives the unnamed file of fd the name: through the descriptor itself where the system allows
// (AT_EMPTY_PATH: a privileged user, or the file's own maker on newer systems), else through
// its name under /proc. Returns linkat's answer, errno set on a failure.
int FileReplacement::LinkUnnamed(int fd, const char* name) {
  if (!emptyPathRefused_) {
    if (::linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
    emptyPathRefused_ = true;  // refused (ENOENT, or EINVAL on old systems): /proc from now on
  }
  return ::linkat(AT_FDCWD, DescriptorName(fd).chars, AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

// Links the unnamed file of fd to a fresh hidden name. Returns 0 or a code.
int FileReplacement::NameTemporary(int fd) {
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    if (!MakeTemporaryName(target_, this, attempt, temporary_)) return io_code::kPathNotFound;
    if (LinkUnnamed(fd, temporary_) == 0) {
      named_ = true;
      return 0;
    }
    if (errno != EEXIST) return IoCodeFromErrno(errno, IoDirection::kWrite, temporary_);
  }
  return io_code::kAccessDenied;
}

int FileReplacement::Commit(FileStream& stream) {
  const Kind kind = kind_;
  kind_ = Kind::kNone;
  if (kind == Kind::kNewName) return CommitNewName(stream);
  if (kind == Kind::kNewFile) return CommitNew(stream);
  if (kind == Kind::kReplace) return CommitReplace(stream);
  return stream.Close();
}

// The unnamed file takes the name if it is free; else nothing is left and the store is made
// again the careful way (kStoreAgain), which knows what to do with what holds the name.
int FileReplacement::CommitNewName(FileStream& stream) {
  if (LinkUnnamed(stream.Fd(), target_) != 0) {
    Abandon(stream);
    return kStoreAgain;
  }
  int code = stream.Close();
  // The name was given a moment ago, by this store, to a file that may not be whole.
  if (code != 0) ::unlink(target_);
  return code;
}

// The name is given to the whole file and only if it is still free (no flush first: a store to
// a new name stays as fast as a plain write). A name that appeared meanwhile is replaced.
int FileReplacement::CommitNew(FileStream& stream) {
  int given = 0;
  if (!named_) {
    given = LinkUnnamed(stream.Fd(), target_);
  } else {
#ifdef RENAME_NOREPLACE
    given = ::renameat2(AT_FDCWD, temporary_, AT_FDCWD, target_, RENAME_NOREPLACE);
#else
    // A C library without the rename that refuses to replace (WebAssembly's): as a file system
    // without it.
    given = -1;
    errno = EINVAL;
#endif
    if (given != 0 && Unsupported(errno)) {
      // A link refuses to replace as well; a file system without links has the plain rename.
      given = ::link(temporary_, target_);
      if (given == 0) {
        ::unlink(temporary_);
      } else if (errno != EEXIST) {
        given = ::rename(temporary_, target_);
      }
    }
  }
  if (given != 0) {
    if (errno == EEXIST) return ReplaceWhatAppeared(stream);
    int code = IoCodeFromErrno(errno, IoDirection::kWrite, target_);
    Abandon(stream);
    return code;
  }
  named_ = false;
  int code = stream.Close();
  // The name was given a moment ago, by this store, to a file that may not be whole.
  if (code != 0) ::unlink(target_);
  return code;
}

// Another process stored to the name while this store wrote: the new file replaces that one as
// it would an old file, when it is a file the store may replace.
int FileReplacement::ReplaceWhatAppeared(FileStream& stream) {
  struct stat info;
  int code = 0;
  if (::stat(target_, &info) != 0) {
    code = OpenCode(target_);
  } else if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) {
    code = io_code::kAccessDenied;
  } else {
    code = TakeModeOf(info, stream.Fd(), target_);
  }
  if (code != 0) {
    Abandon(stream);
    return code;
  }
  return CommitReplace(stream);
}

int FileReplacement::CommitReplace(FileStream& stream) {
  int code = 0;
  // The new file is on the disk before it takes the name: a crash leaves the old or the new.
  // A file system that cannot flush (EINVAL) has nothing to flush it to.
  if (::fsync(stream.Fd()) != 0 && errno != EINVAL)
    code = IoCodeFromErrno(errno, IoDirection::kWrite);
  // The hidden name is given only now and renamed at once, so that it stands for as short a
  // time as can be: a kill between the two is all that can leave it.
  if (code == 0 && !named_) code = NameTemporary(stream.Fd());
  if (code == 0 && ::rename(temporary_, target_) != 0) {
    code = IoCodeFromErrno(errno, IoDirection::kWrite);
  } else if (code == 0) {
    named_ = false;
  }
  // Once the flushed file has the name its close changes nothing of it; after a failure the
  // new file goes with it.
  stream.Close();
  if (named_) ::unlink(temporary_);
  named_ = false;
  return code;
}

// Only the new file is let go: without a name it goes with its descriptor, else its hidden
// name is removed. The store's name itself is never touched.
void FileReplacement::Abandon(FileStream& stream) {
  kind_ = Kind::kNone;
  stream.Close();
  if (named_) ::unlink(temporary_);
  named_ = false;
}
