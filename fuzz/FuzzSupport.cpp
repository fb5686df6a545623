/*
 * Runs the whole program or a single import on fuzz input in a scratch folder and aborts when the
 * outcome breaks a rule. EnterEmptyScratchFolder has to come first: it makes the folder once,
 * installs the file system that refuses outside names, and empties both the folder and the record
 * of laid files. PutScratchFile then lays the input files, the run goes through RunWithConsole,
 * and the checks judge its exit status and the files it left. The folder is the working directory
 * of the process, so plain names resolve inside it.
 */
#include "FuzzSupport.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "import/SvsImporter.h"
#include "import/WriImporter.h"
#include "import/XypImporter.h"
#include "numbers/Real6.h"
#include "platform/PrinterDevice.h"
#include "platform/posix/PlatformFileSystem.h"
#include "runtime/Termination.h"
#include "shell/CommandLoop.h"
#include "workspace/Shape.h"

namespace {

// Empty until the first EnterEmptyScratchFolder; the same folder then serves every later input of
// the process.
std::string scratchFolder;
// What PutScratchFile laid since the folder was last emptied, by name.
std::map<std::string, std::string> laid;

constexpr const char* kFixtures[] = {"a.xyp", "a.svs", "a.wri", "a.shp"};

std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(VORDIX_FUZZ_FIXTURES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadScratchFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A name that was never laid gives false as well, so CheckShapeFiles examines new files and
// overwritten ones alike.
bool StillAsLaid(const char* name) {
  auto found = laid.find(name);
  return found != laid.end() && ReadScratchFile(name) == found->second;
}

// A name with a folder part, or the parent folder itself, could reach outside the scratch folder.
// The printer's null device is the one outside name a run opens.
bool NameStaysInScratchFolder(const char* name) {
  if (IsPrinterDevicePath(name)) return true;
  // The prefix test refuses any name that begins with two dots, "..a" included, not just the
  // parent folder.
  return std::strchr(name, '/') == nullptr && std::strncmp(name, "..", 2) != 0;
}

// The operating system's files, but only those a run may open inside the scratch folder; the
// listings search the scratch folder alone.
class ScratchFileSystem final : public PlatformFileSystem {
 public:
  int Open(const char* name, OpenMode mode, ByteStream*& stream) override {
    if (!NameStaysInScratchFolder(name)) return io_code::kAccessDenied;
    return PlatformFileSystem::Open(name, mode, stream);
  }
  int CheckStore(const char* name) override {
    if (!NameStaysInScratchFolder(name)) return io_code::kAccessDenied;
    return PlatformFileSystem::CheckStore(name);
  }
  bool FindFirst(std::string_view pattern) override {
    // A refused pattern looks like a search without a match, not like an error.
    if (pattern.find('/') != std::string_view::npos || pattern.substr(0, 2) == "..") return false;
    return PlatformFileSystem::FindFirst(pattern);
  }
};

ScratchFileSystem scratchFiles;

// A fuzz run is one process working through its inputs on one program bench, each input from the
// one Reset.
ProgramBench fuzzBench;

// The scratch folder goes with the process that made it (a run that crashes keeps it, to look
// at).
void RemoveScratchFolder() {
  // The process leaves the folder before deleting it, and the error code overload keeps a failed
  // removal from throwing during exit.
  std::error_code error;
  if (!scratchFolder.empty() && chdir("/") == 0) std::filesystem::remove_all(scratchFolder, error);
}

[[noreturn]] void Fail(const char* what, const char* detail) {
  std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail);
  // An abort skips the atexit handlers, so the scratch folder is still there after a failed check.
  std::abort();
}

}  // namespace

void EnterEmptyScratchFolder() {
  if (scratchFolder.empty()) {
    char pattern[] = "/tmp/vordix-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) Fail("cannot create", pattern);
    scratchFolder = pattern;
    // Registered after scratchFolder was constructed, so the handler runs before that string is
    // destroyed.
    std::atexit(RemoveScratchFolder);
    TestProgram().files = &scratchFiles;
  }
  if (chdir(scratchFolder.c_str()) != 0) Fail("cannot enter", scratchFolder.c_str());
  DIR* folder = opendir(".");
  while (dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      chmod(entry->d_name, 0644);
      unlink(entry->d_name);
    }
  }
  closedir(folder);
  // Must go along with the files: with a stale entry, a file that a later run writes with the same
  // bytes would pass as laid and escape the checks.
  laid.clear();
}

void LayOutFixtures() {
  // Read from disk on the first call only; later inputs are laid out from memory.
  static const std::string contents[] = {ReadFixture(kFixtures[0]), ReadFixture(kFixtures[1]),
                                         ReadFixture(kFixtures[2]), ReadFixture(kFixtures[3])};
  for (int i = 0; i < 4; ++i) PutScratchFile(kFixtures[i], contents[i]);
}

void PutScratchFile(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  laid[name] = std::string(bytes);
}

RunResult RunWholeProgram(const std::string& script, bool correcting) {
  TestProgram().Reset();
  return RunWithConsole(script, [correcting] {
    TestRt().correcting = correcting;
    RunProgram(TestProgram());
  });
}

// The input "abc\n--- b.shp\nxyz" gives the script "abc" and a file b.shp holding "xyz". The
// newline that opens a mark belongs to neither side, and without any mark the whole input is the
// script.
ScriptWithFiles SplitScriptAndFiles(std::string_view input) {
  constexpr std::string_view kMark = "\n--- ";
  ScriptWithFiles split;
  std::size_t end = input.find(kMark);
  split.script = std::string(input.substr(0, end));
  while (end != std::string_view::npos) {
    std::size_t start = end + kMark.size();
    end = input.find(kMark, start);
    // For the last piece end is npos, which as a length takes all the rest.
    std::string_view piece = input.substr(start, end == std::string_view::npos ? end : end - start);
    std::size_t nameEnd = piece.find('\n');
    std::string_view name = piece.substr(0, nameEnd);
    std::string_view bytes =
        nameEnd == std::string_view::npos ? std::string_view() : piece.substr(nameEnd + 1);
    // A zero byte would cut the name short once it is passed on as a C string, and the explicit
    // length 2 keeps that byte in the search set. A bad name drops just its own piece, as end
    // already stands at the next mark.
    if (name.empty() || name.size() > 64 || name[0] == '.' ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
      continue;
    }
    split.files.emplace_back(std::string(name), std::string(bytes));
  }
  return split;
}

RunResult RunScriptWithFiles(std::string_view input, bool correcting) {
  ScriptWithFiles split = SplitScriptAndFiles(input);
  EnterEmptyScratchFolder();
  LayOutFixtures();
  // Laid after the fixtures, so a file of the input named a.shp replaces the fixture.
  for (const auto& [name, bytes] : split.files) PutScratchFile(name.c_str(), bytes);
  return RunWholeProgram(split.script, correcting);
}

void CheckExitStatus(const RunResult& run) {
  static constexpr int kPossible[] = {0,   2,   3,   4,   5,   101, 103, 105, 106,
                                      150, 152, 160, 161, 162, 200, 205, 207, 255};
  if (!run.ended) Fail("the program returned without its termination sequence", "");
  for (int status : kPossible) {
    if (run.exitStatus == status) return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", run.exitStatus);
  Fail("impossible exit status", text);
}

void CheckShapeFiles() {
  DIR* folder = opendir(".");
  while (dirent* entry = readdir(folder)) {
    const char* name = entry->d_name;
    // Passes over exactly "." and ".."; other names with a leading dot are checked.
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    struct stat info;
    // Untouched inputs are passed over, since import texts and fixtures need not have the form of
    // a shape file.
    if (stat(name, &info) != 0 || !S_ISREG(info.st_mode) || StillAsLaid(name)) continue;
    if (info.st_size != 1536) Fail("a file that is no shape file:", name);
    std::ifstream in(name, std::ios::binary);
    char image[1536];
    in.read(image, sizeof image);
    for (int slot : {241, 242}) {
      Real6 count;
      // Slots count from 1 and take 6 bytes each, so 241 and 242 lie at offsets 1440 and 1446.
      std::memcpy(count.bytes.data(), image + 6 * (slot - 1), 6);
      Extended value = ToExtended(count);
      // Comparing with Floor refuses fractions: 0 and 60 pass, 12.5 fails.
      if (value < 0 || value > 60 || value != Floor(value))
        Fail("a count outside 0 to 60 in", name);
    }
  }
  closedir(folder);
}

void FuzzOneImport(ImportKind kind, const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A .wri import asks for nothing after the name: the whole input is the text.
  std::string_view typed;
  std::string_view text = bytes;
  if (kind != ImportKind::kWri) {
    std::size_t lineEnd = bytes.find('\n');
    // Without a newline the whole input is the typed line and the text is empty; "ab\ncd" gives
    // the typed line "ab" and the text "cd".
    if (lineEnd == std::string_view::npos) lineEnd = size;
    typed = bytes.substr(0, lineEnd);
    text = bytes.substr(lineEnd < size ? lineEnd + 1 : size);
  }
  const char* fileName = kind == ImportKind::kXyp   ? "f.xyp"
                         : kind == ImportKind::kSvs ? "f.svs"
                                                    : "f.wri";

  EnterEmptyScratchFolder();
  PutScratchFile(fileName, text);
  TestProgram().Reset();
  // The first line answers the question for the file name, the second is the fuzzed answer, which
  // stays empty for a .wri import.
  std::string script = "f\r\n" + std::string(typed) + "\r\n";
  RunResult run = RunWithConsole(script, [kind] {
    ShapeWorkspace& w = TestWorkspace();
    if (kind == ImportKind::kXyp) {
      ImportXyp(TestImport(), Renamed(ShapeOf(w, 1), w.recordFileName));
    } else if (kind == ImportKind::kSvs) {
      ImportSvs(TestImport(), ShapeOf(w, 2));
    } else {
      ImportWri(TestImport(), ShapeOf(w, 1));
    }
    // Ends the run by way of the termination sequence, because CheckExitStatus fails a run that
    // merely returns.
    Halt(TestRt(), 0);
  });
  CheckExitStatus(run);
  CheckShapeFiles();
}
