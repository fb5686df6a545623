#include <windows.h>

#include <string>

#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

// A handle the child inherits as one of its standard handles.
HANDLE InheritedFile(const fs::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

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
      if (equals != std::string::npos) Set(pair.substr(0, equals), pair.substr(equals + 1).c_str());
    }
  }
  ~RunVariables() {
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
    saved.value.resize(saved.had ? n : 0);
    saved_.push_back(saved);
    SetEnvironmentVariableW(saved.name.c_str(), value == nullptr ? nullptr : Wide(value).c_str());
  }
  std::vector<Saved> saved_;
};

}  // namespace

int RunIn(const fs::path& dir, const char* program, const ToolRun& run,
          const std::vector<std::string>& env, const fs::path& out, const fs::path& err) {
  HANDLE in =
      InheritedFile(run.input.empty() ? fs::path("NUL") : run.input, GENERIC_READ, OPEN_EXISTING);
  HANDLE o = InheritedFile(out, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE e = InheritedFile(err, GENERIC_WRITE, CREATE_ALWAYS);
  const auto closeAll = [&] {
    for (HANDLE h : {in, o, e}) {
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
  };
  if (in == INVALID_HANDLE_VALUE || o == INVALID_HANDLE_VALUE || e == INVALID_HANDLE_VALUE) {
    closeAll();
    return 127;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = o;
  startup.hStdError = e;
  const std::wstring binary = fs::path(program).wstring();
  std::wstring commandLine = L"\"" + binary + L"\"";
  for (const std::string& arg : run.args) commandLine += L" \"" + Wide(arg) + L"\"";
  PROCESS_INFORMATION process{};
  BOOL started = FALSE;
  {
    const RunVariables variables(env);
    started = CreateProcessW(binary.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             dir.wstring().c_str(), &startup, &process);
  }
  closeAll();
  if (!started) return 127;
  int status = 0;
  if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 137);
    WaitForSingleObject(process.hProcess, 5000);
    status = -1;
  } else {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    status = static_cast<int>(code);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}

int ThisProcessId() {
  return static_cast<int>(GetCurrentProcessId());
}
