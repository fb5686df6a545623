/*
 * Sets the run's variables in this process, lets the child inherit them and puts the old values
 * back afterwards; the environment is shared by the whole process, so runs must not overlap.
 */
#include <windows.h>

#include <string>

#include "ToolRun.h"
#include "support/WindowsChild.h"

namespace fs = std::filesystem;

namespace {

std::wstring Wide(const std::string& text) {
  return fs::path(text).wstring();
}

// The variables of the run, set in this process for the child to inherit, and put back after.
class RunVariables {
 public:
  explicit RunVariables(const std::vector<std::string>& env) {
    Set("LC_ALL", "C");
    Set("COLUMNS", nullptr);
    for (const std::string& pair : env) {
      const std::size_t equals = pair.find('=');
      // Only the first equals sign splits a pair, so A=b=c sets A to b=c; a line without one is
      // passed over.
      if (equals != std::string::npos) Set(pair.substr(0, equals), pair.substr(equals + 1).c_str());
    }
  }
  ~RunVariables() {
    // Undone last to first: when a case gives LC_ALL too, its second entry holds C and its first
    // the value from before, which must be written last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      SetEnvironmentVariableW(it->name.c_str(), it->had ? it->value.c_str() : nullptr);
    }
  }
  RunVariables(const RunVariables&) = delete;
  RunVariables& operator=(const RunVariables&) = delete;

 private:
  struct Saved {
    std::wstring name, value;
    bool had;
  };
  void Set(const std::string& name, const char* value) {
    Saved saved{Wide(name), std::wstring(32767, L'\0'), false};
    const DWORD n = GetEnvironmentVariableW(saved.name.c_str(), saved.value.data(), 32767);
    saved.had = n > 0 && n < 32767;
    // n leaves out the closing null, so the buffer is cut to exactly the value.
    saved.value.resize(saved.had ? n : 0);
    saved_.push_back(saved);
    SetEnvironmentVariableW(saved.name.c_str(), value == nullptr ? nullptr : Wide(value).c_str());
  }
  std::vector<Saved> saved_;
};

}  // namespace

int RunIn(const fs::path& dir, const char* program, const ToolRun& run,
          const std::vector<std::string>& env, const fs::path& out, const fs::path& err) {
  const RunVariables variables(env);
  const WindowsChildEnd end = RunWindowsChild(
      program, run.args, dir, run.input.empty() ? fs::path("NUL") : run.input, out, err);
  return end.timedOut ? -1 : end.status;
}
