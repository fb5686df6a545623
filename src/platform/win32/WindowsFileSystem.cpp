#include "platform/win32/WindowsFileSystem.h"

#include "platform/IoErrorCodes.h"

int WindowsFileSystem::Open(const char* name, OpenMode mode, ByteStream*& stream) {
  for (HandleStream& file : files_) {
    if (file.IsOpen()) continue;
    int code = mode == OpenMode::kRead ? file.OpenForReading(name) : file.CreateForWriting(name);
    if (code == 0) stream = &file;
    return code;
  }
  return io_code::kTooManyFiles;
}

int WindowsFileSystem::Close(ByteStream* stream) {
  for (HandleStream& file : files_) {
    if (&file == stream) return file.Close();
  }
  return io_code::kNotOpen;
}
