#pragma once
// A device that is always full, for the tests of a full disk, found so that no test ever writes
// to a /dev name it has not checked (where the system's device went missing, a store would make
// a regular file in its place). Where the test may make device nodes, it makes its own in its
// folder; else the system's /dev/full serves once it is checked to be that character device
// (1, 7). Where neither is there, path is empty and whyNot says why: the test skips with it.

#include <filesystem>
#include <string>

struct FullDiskDevice {
  std::string path;
  std::string whyNot;
};

// folder: the test's own folder, where a node of its own goes (as "full").
FullDiskDevice FindFullDiskDevice(const std::filesystem::path& folder);
