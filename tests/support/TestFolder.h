#pragma once
// A scratch folder of the running test's own under the temporary folder, named after a prefix,
// the process (test binaries run side by side) and the test, removed and made anew: empty.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

// The running test's suite-less name, a parameterised one's slashes made dashes.
inline std::string RunningTestName() {
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return name;
}

inline long ThisProcessNumber() {
#ifdef _WIN32
  return static_cast<long>(_getpid());
#else
  return static_cast<long>(getpid());
#endif
}

// "<prefix>-<process>-<name>" under the temporary folder, emptied; name is the running test's
// unless given. The test removes it at its end.
inline std::filesystem::path FreshTestFolder(const std::string& prefix,
                                             const std::string& name = RunningTestName()) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      (prefix + "-" + std::to_string(ThisProcessNumber()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
