// vordix-shape itself, as its own main runs it, on a file system whose stores pause halfway
// through their write (SlowStoreFileSystem.h).
#include <csignal>
#include <iostream>

#include "driver/SlowStoreFileSystem.h"
#include "shapetool/CommandLine.h"

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  static SlowStoreFileSystem files;
  return RunShapeTool(argc, argv, {std::cout, std::cerr, {files, std::cin}});
}
