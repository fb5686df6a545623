#pragma once
// A byte stream on an open file descriptor: the POSIX file of the program's channels and shape
// files.

#include <cstdint>

#include "platform/ByteStream.h"
#include "platform/IoErrorCodes.h"

// Owned or borrowed.
class FileStream final : public ByteStream {
 public:
  FileStream() = default;
  FileStream(int fd, bool owned) { Adopt(fd, owned); }
  ~FileStream() override { Close(); }
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Opens name for reading (read-only) or creates/truncates it for writing; returns 0 or a code.
  // Neither waits: only an ordinary file or a character device opens, anything else (a folder,
  // a FIFO, a socket) is access denied.
  int OpenForReading(const char* name);
  int CreateForWriting(const char* name);
  void Adopt(int fd, bool owned);
  // After Adopt: the answer of IsConsoleDevice, where the caller has asked the system already.
  void KnowConsoleDevice(bool console) {
    console_ = console;
    consoleKnown_ = true;
  }
  // Returns 0 or a code; closing a stream that is not open is code 103.
  int Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

  // Every stream stops at a signal (StopRequest.h): a read, or a write before its first byte,
  // then returns -io_code::kInterrupted instead of waiting or going on, so that no read of an
  // endless file outlives the signal; a file's block is written whole or not at all. The
  // standard handles (StopAtInterruptKey) also stop a write that waits in its middle at a
  // termination signal: the rest stays for the last flush of the end.
  void StopAtInterruptKey() { stopsAtInterruptKey_ = true; }

  int Read(std::uint8_t* bytes, int size) override;
  int Write(const std::uint8_t* bytes, int size) override;
  bool IsConsoleDevice() const override;

 private:
  bool Interrupted() const;
  bool ReadsMayWait() const;
  int WaitUntilReady(short events, IoDirection direction) const;

  int fd_ = -1;
  bool owned_ = false;
  // Whether the descriptor is a terminal, asked once, when it is first needed: a shape file is
  // written and closed without the question.
  mutable bool consoleKnown_ = false;
  mutable bool console_ = false;
  bool stopsAtInterruptKey_ = false;
  mutable signed char readsWait_ = -1;  // whether a read may wait: 1, 0, or -1 (not known yet)
};
