// Runs a fuzz target on saved inputs (files, or every file in the folders given), so the seed
// corpus and the kept regression cases run as ordinary tests with any compiler. An input that is
// missing or cannot be read fails the run: it would replay as an empty input and pass unseen.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool RunFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "replay: cannot open %s\n", path.c_str());
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
    return false;
  }
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Made absolute before the first run: a target may change the working folder.
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) paths.push_back(std::filesystem::absolute(argv[i]));
  int runs = 0;
  bool failed = false;
  for (const std::filesystem::path& path : paths) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (!entry.is_directory()) files.push_back(entry.path());
      }
      if (error) {
        std::fprintf(stderr, "replay: cannot list %s\n", path.c_str());
        failed = true;
      }
      for (const std::filesystem::path& file : files) {
        if (!RunFile(file)) failed = true;
        ++runs;
      }
    } else {
      if (!RunFile(path)) failed = true;
      ++runs;
    }
  }
  std::printf("%d inputs replayed%s\n", runs, failed ? ", some could not be read" : "");
  return failed ? 1 : 0;
}
