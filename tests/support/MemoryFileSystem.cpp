/*
 * Keeps files as byte strings in a map, with a separate list of names for the order in which
 * searches find them. Open settles which file the stream writes and records on the stream how the
 * store is to end; Close or Abandon takes the stream out of the open list and carries that out.
 * The fault settings are read at each write and close, so a test can change them while a stream is
 * open.
 */
#include "support/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

#include "platform/IoErrorCodes.h"
#include "platform/PrinterDevice.h"
#include "platform/Wildcard.h"

// Refers to a file inside the map. Map entries do not move when others are added or erased, so the
// reference holds until that very file is erased.
class MemoryFileSystem::Stream final : public ByteStream {
 public:
  Stream(MemoryFileSystem& owner, File& file, bool writing)
      : owner_(owner), file_(file), writing_(writing) {}

  // A store: the file written (the new name itself, or the new file beside the old one) and
  // the old file it takes the place of at the close (empty for a new name).
  std::string written;
  std::string replaced;
  std::string forNewName;  // the name of a kReplaceNew store
  bool store = false;

  int Read(std::uint8_t* bytes, int size) override {
    if (writing_) return -io_code::kReadFault;
    std::size_t n = std::min(static_cast<std::size_t>(size), file_.bytes.size() - at_);
    std::memcpy(bytes, file_.bytes.data() + at_, n);
    at_ += n;
    return static_cast<int>(n);
  }

  int Write(const std::uint8_t* bytes, int size) override {
    if (!writing_) return -io_code::kWriteFault;
    int take = size;
    if (owner_.writeFailAfter >= 0) {
      // Room counts what the file already holds: with a limit of 10 and 8 bytes present, a write
      // of 5 takes 2, and the next one fails.
      long room = owner_.writeFailAfter - static_cast<long>(file_.bytes.size());
      if (room <= 0) return -owner_.writeFailCode;
      take = static_cast<int>(std::min<long>(size, room));
    }
    file_.bytes.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(take));
    if (store && owner_.afterStoreWrite != nullptr) owner_.afterStoreWrite();
    return take;
  }

 private:
  MemoryFileSystem& owner_;
  File& file_;
  bool writing_;
  std::size_t at_ = 0;
};

MemoryFileSystem::MemoryFileSystem() = default;
MemoryFileSystem::~MemoryFileSystem() = default;

void MemoryFileSystem::Put(const std::string& name, std::string bytes, bool readOnly) {
  // An existing name keeps its place in the order; its bytes and read-only flag are replaced.
  if (!Has(name)) order_.push_back(name);
  files_[name] = File{std::move(bytes), readOnly};
}

void MemoryFileSystem::Erase(const std::string& name) {
  files_.erase(name);
  order_.erase(std::remove(order_.begin(), order_.end(), name), order_.end());
}

int MemoryFileSystem::Open(const char* name, OpenMode mode, ByteStream*& stream) {
  auto found = files_.find(name);
  std::string written = name;
  std::string replaced;
  if (mode == OpenMode::kRead) {
    if (found == files_.end()) return io_code::kFileNotFound;
  } else if (mode == OpenMode::kReplaceNew) {
    // Written beside the name, which it takes at the close only if no file has it by then.
    written = "." + written + ".new";
    while (Has(written)) written += "~";
    Put(written, "");
    found = files_.find(written);
  } else {
    if (found != files_.end() && found->second.readOnly) return io_code::kAccessDenied;
    if (mode == OpenMode::kReplace && found != files_.end()) {
      replaced = name;
      written = "." + replaced + ".new";
      while (Has(written)) written += "~";
    }
    // Empties an existing file opened for plain writing, or makes the new or temporary one.
    Put(written, "");
    found = files_.find(written);
  }
  open_.push_back(std::make_unique<Stream>(*this, found->second, mode != OpenMode::kRead));
  open_.back()->store = mode == OpenMode::kReplace || mode == OpenMode::kReplaceNew;
  if (mode == OpenMode::kReplaceNew) open_.back()->forNewName = name;
  open_.back()->written = written;
  open_.back()->replaced = replaced;
  stream = open_.back().get();
  return 0;
}

std::vector<std::unique_ptr<MemoryFileSystem::Stream>>::iterator MemoryFileSystem::Find(
    ByteStream* stream) {
  return std::find_if(open_.begin(), open_.end(),
                      [stream](const std::unique_ptr<Stream>& s) { return s.get() == stream; });
}

int MemoryFileSystem::Close(ByteStream* stream) {
  auto at = Find(stream);
  if (at == open_.end()) return io_code::kNotOpen;
  // Owned here until the return, as its fields are still needed after it leaves the open list.
  std::unique_ptr<Stream> closed = std::move(*at);
  open_.erase(at);
  if (!closed->store) return closeFailCode;
  if (closeFailCode != 0) {
    // For a kReplace store to a new name this erases the name itself; otherwise it erases the file
    // beside it, so an old file stays as it was.
    Erase(closed->written);
    return closeFailCode;
  }
  if (!closed->forNewName.empty()) {
    // Copied out first, since Erase destroys the file.
    std::string bytes = files_[closed->written].bytes;
    Erase(closed->written);
    if (Has(closed->forNewName)) return kStoreAgain;
    Put(closed->forNewName, std::move(bytes));
  }
  if (!closed->replaced.empty()) {
    // Only the bytes are taken over, so the old file keeps its place in the order.
    files_[closed->replaced].bytes = files_[closed->written].bytes;
    Erase(closed->written);
  }
  return 0;
}

bool MemoryFileSystem::WritesUnnamed(const ByteStream* stream) const {
  return std::any_of(open_.begin(), open_.end(), [stream](const std::unique_ptr<Stream>& s) {
    return s.get() == stream && !s->forNewName.empty();
  });
}

void MemoryFileSystem::Abandon(ByteStream* stream) {
  auto at = Find(stream);
  if (at == open_.end()) return;
  std::unique_ptr<Stream> closed = std::move(*at);
  open_.erase(at);
  // A plain write leaves behind what it has written so far.
  if (closed->store) Erase(closed->written);
}

int MemoryFileSystem::CheckStore(const char* name) {
  if (IsPrinterDevicePath(name)) return kStoreToDevice;  // its one device
  auto found = files_.find(name);
  return found != files_.end() && found->second.readOnly ? io_code::kAccessDenied : 0;
}

bool MemoryFileSystem::FindFirst(std::string_view pattern) {
  // Kept as a copy for the later FindNext calls.
  pattern_ = std::string(pattern);
  searchAt_ = 0;
  return !pattern_.empty() && FindNext();
}

bool MemoryFileSystem::FindNext() {
  while (searchAt_ < order_.size()) {
    // Stepped past before the match is tested, so the next call goes on after this name.
    const std::string& name = order_[searchAt_++];
    if (MatchesWildcard(pattern_, name)) {
      found_ = name;
      return true;
    }
  }
  return false;
}
