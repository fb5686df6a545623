/*
 * Keeps the stores of a run in memory on top of another file system. Open asks the file system
 * below whether a store would succeed, then notes the name and lends out one of a few memory
 * streams; Close copies the stream's bytes into the note, and only then do reads and searches see
 * them. Streams that are not memory streams are passed to the file system below. A stream's store
 * pointer marks it as in use, so Close or Abandon must follow each Open to free it.
 */
#include "platform/OverlayFileSystem.h"

#include <cstring>

#include "platform/IoErrorCodes.h"
#include "platform/PrinterDevice.h"
#include "platform/Wildcard.h"

namespace {

// Where the folder part of a name or a pattern ends: after its last "/" or "\".
std::size_t FolderEnd(std::string_view text) {
  std::size_t at = text.find_last_of("/\\");
  return at == std::string_view::npos ? 0 : at + 1;
}

// Compares as text with both slashes alike: "A\" equals "A/", but "./" and an empty folder differ.
bool SameFolder(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] == '\\' ? '/' : a[i];
    char y = b[i] == '\\' ? '/' : b[i];
    if (x != y) return false;
  }
  return true;
}

int Smaller(int a, int b) {
  return a < b ? a : b;
}

}  // namespace

int OverlayFileSystem::MemoryStream::Read(std::uint8_t* out, int wanted) {
  if (writing) return -io_code::kReadFault;
  // At the end size - at is 0, so the read returns 0, the usual sign of the end.
  int n = Smaller(wanted, size - at);
  std::memcpy(out, bytes + at, static_cast<std::size_t>(n));
  at += n;
  return n;
}

// Beyond the room of one file the bytes are not taken, as on a full disk.
int OverlayFileSystem::MemoryStream::Write(const std::uint8_t* in, int count) {
  if (!writing) return -io_code::kWriteFault;
  // With 1500 bytes held and 100 offered, 36 are taken; the next write takes 0.
  int n = Smaller(count, kMaxFileSize - size);
  std::memcpy(bytes + size, in, static_cast<std::size_t>(n));
  size += n;
  return n;
}

OverlayFileSystem::Store* OverlayFileSystem::Find(std::string_view name) {
  for (int i = 0; i < storeCount_; ++i) {
    if (stores_[i].Name() == name) return &stores_[i];
  }
  return nullptr;
}

// The note of name, made at its first store with what the name holds before the run (read only
// for a store to a file: a device is not read).
OverlayFileSystem::Store* OverlayFileSystem::Note(const char* name, Outcome outcome) {
  std::string_view text(name);
  if (text.size() > static_cast<std::size_t>(kMaxName)) text = text.substr(0, kMaxName);
  // A name already noted keeps its entry, its place in the list and its old content; outcome is
  // then ignored, and the caller or Close updates it.
  if (Store* known = Find(text); known != nullptr) return known;
  if (storeCount_ == kMaxStores) return nullptr;
  Store& store = stores_[storeCount_++];
  // Every field is set here because the entries have no start values.
  store.outcome = outcome;
  store.stored = false;
  store.existed = false;
  store.refusal = 0;
  store.size = 0;
  store.oldSize = 0;
  store.nameLength = static_cast<int>(text.size());
  std::memcpy(store.name, text.data(), text.size());
  store.name[text.size()] = '\0';
  ByteStream* old = nullptr;
  if (outcome == Outcome::kStored && below_->Open(name, OpenMode::kRead, old) == 0) {
    store.existed = true;
    // Starting n at 1 lets the loop in; it ends on a read of 0 bytes, on a full buffer, or by the
    // break, which skips adding a negative n to oldSize. Of a 4000-byte file the first 1536 bytes
    // are kept.
    for (int n = 1; n > 0 && store.oldSize < kMaxFileSize; store.oldSize += n) {
      n = old->Read(store.old + store.oldSize, kMaxFileSize - store.oldSize);
      if (n < 0) break;
    }
    below_->Close(old);
  }
  return &store;
}

OverlayFileSystem::MemoryStream* OverlayFileSystem::Free() {
  for (MemoryStream& stream : streams_) {
    if (stream.store == nullptr) return &stream;
  }
  return nullptr;
}

OverlayFileSystem::MemoryStream* OverlayFileSystem::Ours(ByteStream* stream) {
  for (MemoryStream& memory : streams_) {
    // Compares addresses only, so a stream of the file system below can be asked about without a
    // cast.
    if (&memory == stream && memory.store != nullptr) return &memory;
  }
  return nullptr;
}

int OverlayFileSystem::Open(const char* name, OpenMode mode, ByteStream*& stream) {
  // Every store here looks at its name first (CheckStore): none needs the new name's shortcut.
  if (mode == OpenMode::kReplaceNew) mode = OpenMode::kReplace;
  if (mode == OpenMode::kRead) {
    Store* store = Find(name);
    // A name noted but not yet closed as a store, or refused, is still read from below.
    if (store == nullptr || !store->stored) return below_->Open(name, mode, stream);
    MemoryStream* memory = Free();
    if (memory == nullptr) return io_code::kTooManyFiles;
    memory->store = store;
    memory->writing = false;
    memory->at = 0;
    memory->size = store->size;
    // The reader gets its own copy, so a later store to the same name does not change what it
    // reads.
    std::memcpy(memory->bytes, store->bytes, static_cast<std::size_t>(store->size));
    stream = memory;
    return 0;
  }
  // The printer's null device takes every byte and keeps none: it is no store.
  if (mode == OpenMode::kWrite && IsPrinterDevicePath(name))
    return below_->Open(name, mode, stream);
  // Asked before a note or a stream is taken, so a refused store uses up no stream.
  const int check = below_->CheckStore(name);
  // A device is written in place, as a real run writes it.
  if (check == kStoreToDevice) {
    if (mode == OpenMode::kReplace) Note(name, Outcome::kDevice);
    return below_->Open(name, mode, stream);
  }
  if (check != 0) {
    // A refusal is recorded only while nothing has been stored under the name; an earlier finished
    // store stays in the list as stored.
    if (Store* store = Note(name, Outcome::kRefused); store != nullptr && !store->stored) {
      store->outcome = Outcome::kRefused;
      store->refusal = check;
    }
    return check;
  }
  // The note is made at opening, but its stored flag stays false until Close, so an abandoned
  // first store leaves a note without a file.
  Store* store = Note(name, Outcome::kStored);
  MemoryStream* memory = Free();
  if (store == nullptr || memory == nullptr) return io_code::kTooManyFiles;
  memory->store = store;
  memory->writing = true;
  memory->at = 0;
  memory->size = 0;
  stream = memory;
  return 0;
}

int OverlayFileSystem::Close(ByteStream* stream) {
  MemoryStream* memory = Ours(stream);
  if (memory == nullptr) return below_->Close(stream);
  if (memory->writing) {
    Store& store = *memory->store;
    std::memcpy(store.bytes, memory->bytes, static_cast<std::size_t>(memory->size));
    store.size = memory->size;
    store.stored = true;
    // Set again because the name may have been noted as refused or as a device earlier.
    store.outcome = Outcome::kStored;
  }
  memory->store = nullptr;
  return 0;
}

void OverlayFileSystem::Abandon(ByteStream* stream) {
  MemoryStream* memory = Ours(stream);
  if (memory == nullptr) {
    below_->Abandon(stream);
  } else {
    // The written bytes lie only in the stream's buffer until Close, so freeing the stream is
    // enough.
    memory->store = nullptr;  // the name keeps what it held
  }
}

int OverlayFileSystem::CheckStore(const char* name) {
  return below_->CheckStore(name);
}

bool OverlayFileSystem::FindFirst(std::string_view pattern) {
  std::size_t folderEnd = FolderEnd(pattern);
  std::string_view folder = pattern.substr(0, folderEnd);
  std::string_view name = pattern.substr(folderEnd);
  const bool fits = folder.size() <= static_cast<std::size_t>(kMaxName) &&
                    name.size() <= static_cast<std::size_t>(kMaxName);
  // A pattern too long for the buffers leaves both lengths 0: the search below still runs with the
  // full pattern, and the stored names are passed over.
  patternFolderLength_ = fits ? static_cast<int>(folder.size()) : 0;
  patternNameLength_ = fits ? static_cast<int>(name.size()) : 0;  // no name part: no stored file
  std::memcpy(patternFolder_, folder.data(), static_cast<std::size_t>(patternFolderLength_));
  std::memcpy(patternName_, name.data(), static_cast<std::size_t>(patternNameLength_));
  searchAt_ = 0;
  searchingBelow_ = below_->FindFirst(pattern);
  if (searchingBelow_) {
    found_ = below_->FoundName();
    return true;
  }
  return FindNextStored();
}

bool OverlayFileSystem::FindNext() {
  if (searchingBelow_) {
    if (below_->FindNext()) {
      found_ = below_->FoundName();
      return true;
    }
    // Once the search below has run out it is not asked again; later calls go straight to the
    // stored names.
    searchingBelow_ = false;
  }
  return FindNextStored();
}

// The names stored that were new, as a search of the folder would find them.
bool OverlayFileSystem::FindNextStored() {
  std::string_view folder(patternFolder_, static_cast<std::size_t>(patternFolderLength_));
  std::string_view pattern(patternName_, static_cast<std::size_t>(patternNameLength_));
  if (pattern.empty()) return false;
  while (searchAt_ < storeCount_) {
    // The position moves on before the tests, so the next call resumes after this entry whether it
    // matched or not.
    const Store& store = stores_[searchAt_++];
    // A name that held a file before the run is left to the search below, which would otherwise
    // make it appear twice.
    if (!store.stored || store.existed) continue;
    std::string_view name = store.Name();
    std::size_t folderEnd = FolderEnd(name);
    std::string_view base = name.substr(folderEnd);
    if (!SameFolder(name.substr(0, folderEnd), folder) || base.empty() || base[0] == '.' ||
        !MatchesWildcard(pattern, base))
      continue;
    // The view points into the note's own name, which stays in place because notes are never moved
    // or removed.
    found_ = base;
    return true;
  }
  return false;
}
