#include <windows.h>

#include <string>

#include "e2e/ProgramRun.h"
#include "support/GoldenFiles.h"

namespace fs = std::filesystem;

namespace {

// A handle the child inherits as one of its standard handles.
HANDLE InheritedFile(const fs::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

RunOutcome RunProgram(const fs::path& workDir, const RunFiles& files,
                      const std::vector<std::string>& arguments) {
  RunOutcome outcome;
  HANDLE in = InheritedFile(files.input, GENERIC_READ, OPEN_EXISTING);
  HANDLE out = InheritedFile(files.output, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = InheritedFile(files.errors, GENERIC_WRITE, CREATE_ALWAYS);
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
    for (HANDLE handle : {in, out, err}) {
      if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    outcome.status = 127;
    return outcome;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring program = fs::path(VORDIX_BINARY).wstring();
  // The arguments of the cases hold no quotes of their own.
  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::string& argument : arguments) {
    commandLine += L" \"" + fs::path(argument).wstring() + L"\"";
  }
  PROCESS_INFORMATION process{};
  BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                nullptr, workDir.wstring().c_str(), &startup, &process);
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) {
    outcome.status = 127;
    return outcome;
  }
  if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 137);
    WaitForSingleObject(process.hProcess, 5000);
    outcome.timedOut = true;
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  outcome.status = static_cast<int>(status);
  outcome.output = ReadFile(files.output);
  outcome.errors = ReadFile(files.errors);
  return outcome;
}
