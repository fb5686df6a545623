#pragma once
// The system's files, with stores that pause halfway through their write: a test can then send
// a signal while a store is in progress, or let another run store meanwhile. The pause lasts
// until a signal has been caught (the interrupt key too) or SIGUSR1 has come (10 seconds at
// most); the store then goes on as it would.
#include <time.h>

#include <csignal>

#include "platform/StopRequest.h"
#include "platform/posix/PlatformFileSystem.h"

// SIGUSR1 lets a paused store go on.
inline volatile std::sig_atomic_t slowStoreGoesOn = 0;

extern "C" inline void LetTheSlowStoreGoOn(int) {
  slowStoreGoesOn = 1;
}

class HalfThenPause final : public ByteStream {
 public:
  ByteStream* inner = nullptr;

  int Read(std::uint8_t* bytes, int size) override { return inner->Read(bytes, size); }
  int Write(const std::uint8_t* bytes, int size) override {
    int half = size / 2;
    int n = inner->Write(bytes, half);
    if (n != half) return n;
    Pause();
    int rest = inner->Write(bytes + half, size - half);
    return rest < 0 ? rest : half + rest;
  }

 private:
  static void Pause() {
    for (int step = 0; step < 1000 && !StopRequested() && slowStoreGoesOn == 0; ++step) {
      timespec wait = {0, 10'000'000};
      nanosleep(&wait, nullptr);  // a signal ends it early
    }
  }
};

class SlowStoreFileSystem final : public PlatformFileSystem {
 public:
  SlowStoreFileSystem() { std::signal(SIGUSR1, LetTheSlowStoreGoOn); }
  int Open(const char* name, OpenMode mode, ByteStream*& stream) override {
    int code = PlatformFileSystem::Open(name, mode, stream);
    if (code == 0 && (mode == OpenMode::kReplace || mode == OpenMode::kReplaceNew)) {
      slow_.inner = stream;
      stream = &slow_;
    }
    return code;
  }
  int Close(ByteStream* stream) override { return PlatformFileSystem::Close(Inner(stream)); }
  bool WritesUnnamed(const ByteStream* stream) const override {
    return PlatformFileSystem::WritesUnnamed(stream == &slow_ ? slow_.inner : stream);
  }
  void Abandon(ByteStream* stream) override { PlatformFileSystem::Abandon(Inner(stream)); }

 private:
  ByteStream* Inner(ByteStream* stream) { return stream == &slow_ ? slow_.inner : stream; }

  HalfThenPause slow_;
};
