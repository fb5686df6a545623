/*
 * Opens a file in the first free stream of the pool and closes it by its address; a failed open
 * leaves the caller's pointer as it was.
 */
#include "platform/PosixFileSystem.h"

#include "platform/IoErrorCodes.h"

int PosixFileSystem::Open(const char* name, OpenMode mode, ByteStream*& stream) {
  for (FdStream& file : files_) {
    if (file.IsOpen()) continue;
    int code = mode == OpenMode::kRead ? file.OpenForReading(name) : file.CreateForWriting(name);
    if (code == 0) stream = &file;
    return code;
  }
  return io_code::kTooManyFiles;
}

int PosixFileSystem::Close(ByteStream* stream) {
  for (FdStream& file : files_) {
    if (&file == stream) return file.Close();
  }
  return io_code::kNotOpen;
}
