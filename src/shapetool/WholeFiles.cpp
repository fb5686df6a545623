#include "shapetool/WholeFiles.h"

#include <algorithm>
#include <cstdint>

#include "platform/InterruptKey.h"
#include "platform/IoErrorCodes.h"
#include "platform/TerminationSignals.h"

namespace {

constexpr int kChunk = 1 << 16;
constexpr int kInterruptSignal = 2;  // the interrupt key ends the tool as SIGINT would

std::string Reason(int code) {
  return std::string(IoCodeReason(static_cast<std::uint16_t>(code)));
}

// The signals that end the tool are watched for the time of one write, and only then: before and
// after it they end the process at once, as they would without the tool's handlers.
class SignalWatch {
 public:
  SignalWatch() {
    CatchTerminationSignals();
    CatchInterruptKey();
  }
  ~SignalWatch() {
    StopCatchingTerminationSignals();
    ReleaseInterruptKey();
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The signal noted since the write began, or 0.
  int Caught() const {
    if (int signal = CaughtTerminationSignal(); signal != 0) return signal;
    return InterruptKeyPressed() ? kInterruptSignal : 0;
  }
};

bool Append(std::string& bytes, const char* chunk, std::size_t n, std::size_t limit,
            std::string& error) {
  if (bytes.size() + n > limit) {
    error = "longer than " + std::to_string(limit) + " bytes";
    return false;
  }
  bytes.append(chunk, n);
  return true;
}

bool ReadStandardInput(std::istream& in, std::size_t limit, std::string& bytes,
                       std::string& error) {
  char chunk[4096];
  while (in) {
    in.read(chunk, sizeof chunk);
    const auto n = static_cast<std::size_t>(in.gcount());
    if (!Append(bytes, chunk, n, limit, error)) return false;
  }
  if (in.bad()) {
    error = Reason(io_code::kReadFault);
    return false;
  }
  return true;
}

}  // namespace

bool ReadWholeFile(ToolFiles source, const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& error) {
  bytes.clear();
  if (path == "-") return ReadStandardInput(source.in, limit, bytes, error);
  ByteStream* stream = nullptr;
  if (int code = source.files.Open(path.c_str(), OpenMode::kRead, stream); code != 0) {
    error = Reason(code);
    return false;
  }
  bool read = true;
  std::uint8_t chunk[4096];
  for (;;) {
    const int n = stream->Read(chunk, static_cast<int>(sizeof chunk));
    if (n < 0) {
      error = Reason(-n);
      read = false;
    }
    if (n <= 0) break;
    if (!Append(bytes, reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(n), limit,
                error)) {
      read = false;
      break;
    }
  }
  source.files.Close(stream);
  return read;
}

int WriteWholeFile(FileSystem& files, const std::string& path, std::string_view bytes,
                   std::string& error) {
  const SignalWatch watch;
  // A signal noted at any step ends the tool with its status, whatever else went wrong.
  const auto failed = [&](int code) {
    if (int signal = watch.Caught(); signal != 0) return 128 + signal;
    error = Reason(code);
    return kNotWritten;
  };
  ByteStream* stream = nullptr;
  if (int code = files.Open(path.c_str(), OpenMode::kReplace, stream); code != 0) {
    return failed(code);
  }
  int code = 0;
  for (std::size_t written = 0; written < bytes.size() && watch.Caught() == 0;) {
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size() - written, kChunk));
    const int n =
        stream->Write(reinterpret_cast<const std::uint8_t*>(bytes.data() + written), size);
    // A write the disk takes only in part is a full disk, not a short file left behind.
    if (n < size) {
      code = n < 0 ? -n : io_code::kDiskFull;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (code != 0 || watch.Caught() != 0) {
    files.Abandon(stream);
    return failed(code);
  }
  if (code = files.Close(stream); code != 0) return failed(code);
  // Written whole: a signal that came at the very end still ends the tool as it asked.
  return watch.Caught() != 0 ? 128 + watch.Caught() : kWritten;
}
