#pragma once
// A child process for the Windows test runners: a built program started in a folder on files as
// its standard handles, waited for 20 seconds at the most (Windows only).

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

struct WindowsChildEnd {
  bool started = false;
  int status = 127;  // the exit code; 127 when it could not start, 137 when it was ended
  bool timedOut = false;
};

// A handle the child inherits as one of its standard handles.
inline HANDLE InheritedFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs program in folder with the arguments (each quoted: none holds a quote of its own), input
// as its standard input and output and errors (made anew) as its standard output and error.
inline WindowsChildEnd RunWindowsChild(const std::filesystem::path& program,
                                       const std::vector<std::string>& arguments,
                                       const std::filesystem::path& folder,
                                       const std::filesystem::path& input,
                                       const std::filesystem::path& output,
                                       const std::filesystem::path& errors) {
  WindowsChildEnd end;
  HANDLE in = InheritedFile(input, GENERIC_READ, OPEN_EXISTING);
  HANDLE out = InheritedFile(output, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = InheritedFile(errors, GENERIC_WRITE, CREATE_ALWAYS);
  const auto closeAll = [&] {
    for (HANDLE handle : {in, out, err}) {
      if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
  };
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
    closeAll();
    return end;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  const std::wstring binary = program.wstring();
  std::wstring commandLine = L"\"" + binary + L"\"";
  for (const std::string& argument : arguments) {
    commandLine += L" \"" + std::filesystem::path(argument).wstring() + L"\"";
  }
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(binary.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, folder.wstring().c_str(), &startup, &process);
  closeAll();
  if (!started) return end;
  end.started = true;
  if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 137);
    WaitForSingleObject(process.hProcess, 5000);
    end.timedOut = true;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  end.status = static_cast<int>(code);
  return end;
}
