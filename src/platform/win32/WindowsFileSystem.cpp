/*
 * Serves opens from a fixed pool in which the stream and the store of one slot index belong
 * together. Open takes the first free slot and hands out the address of its stream. Close and
 * Abandon find the slot again by that address and go through its store when one is in progress.
 */
#include "platform/win32/WindowsFileSystem.h"

#include "platform/IoErrorCodes.h"

int WindowsFileSystem::Open(const char* name, OpenMode mode, ByteStream*& stream) {
  for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
    HandleStream& file = files_[slot];
    if (file.IsOpen()) continue;
    int code = 0;
    switch (mode) {
      case OpenMode::kRead:
        code = file.OpenForReading(name);
        break;
      case OpenMode::kWrite:
        code = file.CreateForWriting(name);
        break;
      case OpenMode::kReplace:
        code = stores_[slot].Begin(name, file);
        break;
    }
    // A failed open leaves stream untouched and tries no other slot.
    if (code == 0) stream = &file;
    return code;
  }
  return io_code::kTooManyFiles;
}

int WindowsFileSystem::SlotOf(const ByteStream* stream) const {
  for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
    // The address alone is not enough: a stream whose slot is no longer open is answered with -1.
    if (&files_[slot] == stream && files_[slot].IsOpen()) return slot;
  }
  return -1;
}

int WindowsFileSystem::Close(ByteStream* stream) {
  int slot = SlotOf(stream);
  if (slot < 0) return io_code::kNotOpen;
  if (stores_[slot].InProgress()) return stores_[slot].Commit(files_[slot]);
  return files_[slot].Close();
}

void WindowsFileSystem::Abandon(ByteStream* stream) {
  int slot = SlotOf(stream);
  if (slot < 0) return;
  if (stores_[slot].InProgress()) {
    stores_[slot].Abandon(files_[slot]);
  } else {
    files_[slot].Close();
  }
}
