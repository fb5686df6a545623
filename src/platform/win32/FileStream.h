#pragma once
// A byte stream on a Windows handle (a file, a pipe, a device or the console), owned or
// borrowed. Bytes go through ReadFile and WriteFile as they are: there is no text mode, so no
// CR LF or Ctrl-Z is ever translated. Errors come back as the program's I/O codes.

#include <cstdint>

#include "platform/ByteStream.h"

class FileStream final : public ByteStream {
 public:
  FileStream() = default;
  ~FileStream() override { Close(); }
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Opens name for reading (read-only) or creates/truncates it for writing; returns 0 or a code.
  // Only a file or a character device opens: a folder or a pipe is access denied, and so is
  // creating over a file with the read-only attribute.
  int OpenForReading(const char* name);
  int CreateForWriting(const char* name);
  void Adopt(void* handle, bool owned);
  // Returns 0 or a code; closing a stream that is not open is code 103.
  int Close();
  bool IsOpen() const { return handle_ != nullptr; }
  void* Handle() const { return handle_; }

  // As on Linux, every stream stops at a signal (StopRequest.h): a read, or a write before its
  // first byte, then returns -io_code::kInterrupted instead of waiting or going on. The
  // standard handles (StopAtInterruptKey) are also cut short while they wait at the console.
  void StopAtInterruptKey() { stopsAtInterruptKey_ = true; }
  bool StopsAtInterruptKey() const { return stopsAtInterruptKey_; }

  int Read(std::uint8_t* bytes, int size) override;
  int Write(const std::uint8_t* bytes, int size) override;
  bool IsConsoleDevice() const override { return handle_ != nullptr && console_; }

 private:
  bool Interrupted() const;
  // Whether a call that failed with GetLastError() came back because the key cut it short.
  bool CutShortByKey() const;

  void* handle_ = nullptr;  // nullptr when closed
  bool owned_ = false;
  bool console_ = false;  // asked once, when the handle is adopted
  bool stopsAtInterruptKey_ = false;
};
