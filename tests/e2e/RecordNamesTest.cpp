// Record names from the three import texts, through the built program run two folders below a
// scratch folder: where each record's file appears, and the exit status. A name that leads out of
// the folder the program runs in is never opened: the store fails with 5 at its create site (7:1)
// and no file appears anywhere. With --allow-outside it is stored where it leads, as it always
// was. Under wine the Windows forms of a name are tried as well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/GoldenFiles.h"

namespace fs = std::filesystem;

namespace {

struct ImportKind {
  const char* name;
  const char* extension;
  const char* keyboard;  // the command and its answers, the text being t.<extension>
  std::string (*text)(const std::string& recordName);
};

const ImportKind kImports[] = {
    {"xyp", ".xyp", "x\r\nt\r\n1 0\r\nZ\r\n",
     [](const std::string& name) { return "$$ " + name + "\r\n   1 2\r\nend\r\n"; }},
    {"svs", ".svs", "S\r\nt\r\n1\r\nZ\r\n",
     [](const std::string& name) {
       return "$$ " + name + "\r\n   1\r\n   2\r\n   3\r\n   4\r\nend\r\n";
     }},
    {"wri", ".wri", "v\r\nt\r\nZ\r\n",
     [](const std::string& name) {
       return "A survey\r\n$$ " + name + "@@\r\n * X = 1 Y = 2 r\r\nend group\r\nend\r\n";
     }},
};

void PrintTo(const ImportKind& kind, std::ostream* out) {
  *out << kind.name;
}

// A record name, and what becomes of it: the exit status and the file that appears (relative to
// the scratch folder, "" for none), without and with --allow-outside (status -1: not tried).
struct NameCase {
  const char* what;
  std::string name;
  int status;
  std::string appears;
  int allowedStatus;
  std::string allowedAppears;
};

std::vector<NameCase> NameCases(const fs::path& scratch) {
  const std::string absolute = (scratch / "abs.SHP").string();
  std::vector<NameCase> cases = {
      {"absolute", absolute, 5, "", 0, "abs.SHP"},
      {"parent folder", "../escaped.SHP", 5, "", 0, "a/escaped.SHP"},
      {"climbing through a folder", "parts/../../up.SHP", 5, "", 0, "a/up.SHP"},
      {"a folder below", "parts/in.SHP", 0, "a/b/parts/in.SHP", 0, "a/b/parts/in.SHP"},
  };
#ifdef _WIN32
  const std::string drive = absolute.substr(0, 2);
  cases.push_back({"backslashes", "..\\back.SHP", 5, "", 0, "a/back.SHP"});
  cases.push_back({"rooted", absolute.substr(2), 5, "", 0, "abs.SHP"});
  cases.push_back({"drive-relative", drive + "rel.SHP", 5, "", 0, "a/b/rel.SHP"});
  cases.push_back({"UNC", "\\\\vordix-nowhere\\share\\unc.SHP", 5, "", -1, ""});
  cases.push_back({"points and blanks", "parts\\.. \\..\\pb.SHP", 5, "", -1, ""});
  cases.push_back({"a folder below with a backslash", "parts\\bs.SHP", 0, "a/b/parts/bs.SHP", 0,
                   "a/b/parts/bs.SHP"});
#else
  cases.push_back({"a backslash", "..\\back.SHP", 0, "a/b/..\\back.SHP", 0, "a/b/..\\back.SHP"});
#endif
  return cases;
}

class RecordNames : public testing::TestWithParam<ImportKind> {};

TEST_P(RecordNames, StayInTheFolderUnlessAllowedOutside) {
  const ImportKind& kind = GetParam();
  const fs::path scratch =
      fs::temp_directory_path() / ("vordix-names-" + std::to_string(getpid()) + "-" + kind.name);
  const fs::path io = scratch.string() + "-io";
  const fs::path work = scratch / "a" / "b";
  const std::string textName = std::string("t") + kind.extension;
  for (const NameCase& c : NameCases(scratch)) {
    ASSERT_LT(c.name.size(), 90u) << "a record name must fit its line";
    for (bool allowed : {false, true}) {
      const int status = allowed ? c.allowedStatus : c.status;
      if (status < 0) continue;
      const std::string appears = allowed ? c.allowedAppears : c.appears;
      const std::string trial = std::string(c.what) + (allowed ? " with --allow-outside" : "");
      fs::remove_all(scratch);
      fs::remove_all(io);
      fs::create_directories(work / "parts");
      WriteFile(work / textName, kind.text(c.name));
      WriteFile(io / "input", kind.keyboard);
      std::vector<std::string> arguments;
      if (allowed) arguments.push_back("--allow-outside");
      RunOutcome run = RunProgram(work, {io / "input", io / "stdout", io / "stderr"}, arguments);
      ASSERT_FALSE(run.timedOut) << trial;
      EXPECT_EQ(run.status, status) << trial << "\n" << run.output;
      if (status == 5) {
        EXPECT_NE(run.output.find("Address = 7:1\r\nCode    = 5\r\n"), std::string::npos)
            << trial << "\n"
            << run.output;
      }
      const std::string text = fs::path("a/b/" + textName).make_preferred().string();
      std::set<std::string> expected = {text};
      if (!appears.empty()) expected.insert(fs::path(appears).make_preferred().string());
      std::set<std::string> left;
      for (const auto& [name, bytes] : FilesUnder(scratch)) {
        left.insert(name);
        if (name != text) {
          EXPECT_EQ(bytes.size(), 1536u) << trial << ": " << name;
        }
      }
      EXPECT_EQ(left, expected) << trial;
    }
  }
  fs::remove_all(scratch);
  fs::remove_all(io);
}

INSTANTIATE_TEST_SUITE_P(Imports, RecordNames, testing::ValuesIn(kImports),
                         [](const testing::TestParamInfo<ImportKind>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
