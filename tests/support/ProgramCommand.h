#pragma once
// The command line that starts a program of this build: the program alone, or, in a cross build
// whose tests run under an emulator, the emulator with the program behind it. VORDIX_EMULATOR
// holds the emulator and its options separated by "|" (empty for a native build). The
// environment may name another build's program instead: VORDIX_PROGRAM, with the emulator that
// runs it in VORDIX_PROGRAM_EMULATOR (the WebAssembly program under Node, for one).

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef VORDIX_EMULATOR
#define VORDIX_EMULATOR ""
#endif

class ProgramCommand {
 public:
  // argument0 is what the program sees as its name when it runs without an emulator; the
  // arguments follow it.
  ProgramCommand(const char* binary, const char* argument0,
                 const std::vector<std::string>& arguments = {})
      : binary_(binary) {
    std::string emulator = VORDIX_EMULATOR;
    if (const char* other = std::getenv("VORDIX_PROGRAM"); other != nullptr && *other != '\0') {
      binary_ = other;
      const char* otherEmulator = std::getenv("VORDIX_PROGRAM_EMULATOR");
      emulator = otherEmulator != nullptr ? otherEmulator : "";
    }
    for (std::size_t start = 0; start < emulator.size();) {
      std::size_t end = emulator.find('|', start);
      if (end == std::string::npos) end = emulator.size();
      words_.push_back(emulator.substr(start, end - start));
      start = end + 1;
    }
    emulated_ = !words_.empty();
    words_.push_back(words_.empty() ? argument0 : binary_);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (std::string& word : words_) arguments_.push_back(word.data());
    arguments_.push_back(nullptr);
  }

  // What to execute, and its argument vector (null-terminated).
  const char* Path() const { return emulated_ ? words_[0].c_str() : binary_; }
  char* const* Arguments() const { return arguments_.data(); }

 private:
  const char* binary_;
  bool emulated_ = false;
  std::vector<std::string> words_;
  std::vector<char*> arguments_;
};
