// A keyboard script's run around the core, in-process on files in memory: the one line on the
// standard error that says where and why a run stopped (the line counted as the program reads
// lines, whatever pieces the script arrives in), nothing there for a run that ends normally, and
// the dry run, whose stores stay in memory and are listed at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/IoErrorCodes.h"
#include "platform/PrinterDevice.h"
#include "shell/CommandLoop.h"
#include "shell/ScriptRun.h"
#include "support/GoldenFiles.h"
#include "support/MemoryConsole.h"
#include "support/OnFilesInMemory.h"

namespace {

namespace fs = std::filesystem;

// A script that arrives at most piece bytes at a time, as from a pipe.
class PiecedInput final : public ByteStream {
 public:
  PiecedInput(std::string bytes, int piece) : bytes_(std::move(bytes)), piece_(piece) {}
  int Read(std::uint8_t* out, int size) override {
    int n = static_cast<int>(std::min<std::size_t>(bytes_.size() - at_, std::min(size, piece_)));
    std::copy_n(bytes_.data() + at_, n, out);
    at_ += static_cast<std::size_t>(n);
    return n;
  }
  int Write(const std::uint8_t*, int) override { return -162; }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  int piece_;
};

struct ScriptOutcome {
  std::string output;
  std::string errors;
  int status = -1;
};

struct Ended {
  int status;
};

class ScriptRuns : public OnFilesInMemory {
 protected:
  ScriptOutcome Run(const std::string& script, bool dryRun = false, int piece = 1 << 16,
                    int outputFails = 0) {
    PiecedInput in(script, piece);
    MemoryOutput out;
    out.failWithCode = outputFails;
    ProgramOptions options;
    options.dryRun = dryRun;
    ScriptOutcome outcome = RunOn(options, in, out);
    outcome.output = out.text;
    return outcome;
  }

  ScriptOutcome RunOn(const ProgramOptions& options, ByteStream& in, ByteStream& out) {
    const fs::path errorsPath =
        fs::temp_directory_path() / ("vordix-script-run-" + std::to_string(std::random_device{}()));
    std::FILE* errors = std::fopen(errorsPath.string().c_str(), "wb");
    EXPECT_NE(errors, nullptr);
    auto run = std::make_unique<ScriptRun>(files_, errors);
    Program& program = TestProgram();
    run->Start(program, options, &in, &out);
    program.rt.endProcess = [](int status) { throw Ended{status}; };
    ScriptOutcome outcome;
    try {
      RunProgram(program);
    } catch (const Ended& end) {
      outcome.status = end.status;
    }
    program.rt.endProcess = EndProcess;
    program.rt.endNote = RunEndNote{};
    program.rt.correcting = false;
    program.rt.interruptKeyAction = nullptr;
    program.rt.in.Bind(nullptr, ChannelMode::kClosed);
    program.rt.out.Bind(nullptr, ChannelMode::kClosed);
    program.Reset();  // the printer let go while the file system it opened on is there
    program.files = &files_;
    std::fclose(errors);
    outcome.errors = ReadFile(errorsPath);
    fs::remove(errorsPath);
    return outcome;
  }

  // The files in memory but the printer's device, which every run opens.
  std::vector<std::string> Files() const {
    std::vector<std::string> names = files_.Names();
    std::erase(names, std::string(kPrinterDevicePath));
    return names;
  }
};

struct FailingScript {
  const char* name;
  std::string script;
  long writeFailAfter;  // -1: the disk takes every byte
  int status;
  std::string errors;
};

class FailingScripts : public ScriptRuns, public testing::WithParamInterface<FailingScript> {};

// The same line whatever pieces the script arrives in: one byte at a time, a CR LF split, whole.
TEST_P(FailingScripts, SayOnTheStandardErrorWhereAndWhy) {
  const FailingScript& row = GetParam();
  for (int piece : {1, 2, 3, 5, 1 << 16}) {
    TestProgram().Reset();
    files_.writeFailAfter = row.writeFailAfter;
    ScriptOutcome run = Run(row.script, false, piece);
    EXPECT_EQ(run.status, row.status) << "in pieces of " << piece;
    EXPECT_EQ(run.errors, row.errors) << "in pieces of " << piece;
  }
}

// A new shape-1 of two pairs, the second to come.
const std::string kPairs = "A\r\nS.SHP\r\nK\r\n2\r\n0 0\r\n";
const std::string kTwoPairs = kPairs + "1 1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScripts,
    testing::Values(
        FailingScript{"BadNumber", kPairs + "1 x\r\nZ\r\n", -1, 106,
                      "vordix: standard input:6: \"1 x\" is not a number (runtime error 106 at "
                      "0004:000C)\n"},
        FailingScript{"BadNumberUnixLines", "A\nS.SHP\nK\n2\n0 0\n1 x\nZ\n", -1, 106,
                      "vordix: standard input:6: \"1 x\" is not a number (runtime error 106 at "
                      "0004:000C)\n"},
        FailingScript{"BadNumberLoneCarriageReturns", "A\rS.SHP\rK\r2\r0 0\r1 x\rZ\r", -1, 106,
                      "vordix: standard input:6: \"1 x\" is not a number (runtime error 106 at "
                      "0004:000C)\n"},
        // An empty line where a number is read is passed over, and counts as a line.
        FailingScript{"BadNumberMixedLineEnds", "A\nS.SHP\r\nK\r2\r\n\n0 0\r1 x\nZ\n", -1, 106,
                      "vordix: standard input:7: \"1 x\" is not a number (runtime error 106 at "
                      "0004:000C)\n"},
        FailingScript{"BadNumberOnALongLine", kPairs + "1 " + std::string(70, 'x') + "\r\n", -1,
                      106,
                      "vordix: standard input:6: \"1 " + std::string(58, 'x') +
                          "...\" is not a number (runtime error 106 at 0004:000C)\n"},
        FailingScript{"BadNumberUnprintable", kPairs + "1\t\x01x\"\xE9\r\n", -1, 106,
                      "vordix: standard input:6: \"1\\x09\\x01x\\\"\\xE9\" is not a number "
                      "(runtime error 106 at 0004:000C)\n"},
        // After the first import the screen shows 000; the line gives the code as well.
        FailingScript{"MissingSourceText", "x\r\nabsent\r\n2 1\r\nZ\r\n", -1, 2,
                      "vordix: standard input:2: \"absent\": cannot open \"absent.xyp\": no "
                      "such file (runtime error 000 at 000E:0004, code 2)\n"},
        FailingScript{"FullDisk", "A\r\nHINGE.SHP\r\nK\r\n1\r\n0 0\r\nV\r\nZ\r\n", 0, 101,
                      "vordix: standard input:6: \"V\": cannot replace \"HINGE.SHP\": no space "
                      "left on device (runtime error 101 at 0007:0002)\n"},
        // A name read with a lone CR after it: the failure is on the name's line, not the next.
        FailingScript{"MissingShapeFileAfterALoneCarriageReturn", "X\rnosuch\rZ\r", -1, 2,
                      "vordix: standard input:2: \"nosuch\": cannot open \"nosuch\": no such "
                      "file (runtime error 002 at 0007:0006)\n"}),
    [](const testing::TestParamInfo<FailingScript>& param) {
      return std::string(param.param.name);
    });

TEST_F(ScriptRuns, ARunThatEndsNormallySaysNothing) {
  ScriptOutcome run = Run(kTwoPairs + "V\r\nZ\r\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(files_.Has("S.SHP"));
}

// The screen is kept in the channel's buffer until the end: the last flush meets the full disk.
TEST_F(ScriptRuns, AStandardOutputThatFailsIsNamedWithTheLineOrWithoutOneBeforeAny) {
  ScriptOutcome run = Run("Z\r\n", false, 1 << 16, 101);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.errors,
            "vordix: standard input:1: \"Z\": cannot write the standard output: no space left on "
            "device (runtime error 101 at 0009:0001)\n");
  run = Run("", false, 1 << 16, 101);
  EXPECT_EQ(run.errors,
            "vordix: standard input: cannot write the standard output: no space left on device "
            "(runtime error 101 at 0009:0001)\n");
}

// A dry run: a restore and a listing after a store see it, the files below are never written,
// and the list at the end tells each name with its counts (and those of the file it replaces).
TEST_F(ScriptRuns, ADryRunKeepsItsStoresInMemoryAndListsThem) {
  std::string old(1536, '\0');
  old[240 * 6] = '\x82';  // the data count, 2 as a six-byte real: 82 00 00 00 00 00
  files_.Put("OLD.SHP", old);
  const std::string script = kTwoPairs + "V\r\n" +  // a new S.SHP with 2 data points
                             "X\r\nS.SHP\r\n" +     // restored from the store in memory
                             "B\r\nOLD.SHP\r\nK\r\n1\r\n5 5\r\nW\r\n" +  // replaces OLD.SHP
                             "d\r\nZ\r\n";
  ScriptOutcome dry = Run(script, true);
  EXPECT_EQ(Files(), std::vector<std::string>{"OLD.SHP"});
  EXPECT_EQ(files_.Bytes("OLD.SHP"), old);
  EXPECT_EQ(dry.status, 0);
  // The listing finds the new name after those of the files below.
  const std::size_t listed = dry.output.find("OLD.SHP ");
  ASSERT_NE(listed, std::string::npos) << dry.output;
  EXPECT_NE(dry.output.find("S.SHP ", listed), std::string::npos) << dry.output;
  EXPECT_EQ(dry.errors,
            "vordix: dry run: 2 files would be written; nothing was written to the folder\n"
            "vordix: dry run: \"S.SHP\" new: 2 data, 0 enhancement points\n"
            "vordix: dry run: \"OLD.SHP\" replaced: 1 data, 0 enhancement points (it held 2 "
            "data, 0 enhancement points)\n");

  // The real run of the same script: the same screen, and the files the list named.
  ScriptOutcome real = Run(script);
  EXPECT_EQ(real.output, dry.output);
  EXPECT_EQ(real.errors, "");
  EXPECT_EQ(Files(), (std::vector<std::string>{"OLD.SHP", "S.SHP"}));
}

TEST_F(ScriptRuns, ADryRunMeetsTheRefusalsOfARealRunAndListsThem) {
  files_.Put("RO.SHP", "", true);
  ScriptOutcome dry = Run(kTwoPairs + "V\r\nA\r\nRO.SHP\r\nK\r\n0\r\nV\r\nZ\r\n", true);
  EXPECT_EQ(dry.status, 5);
  EXPECT_EQ(dry.errors,
            "vordix: dry run: 1 file would be written; nothing was written to the folder\n"
            "vordix: dry run: \"S.SHP\" new: 2 data, 0 enhancement points\n"
            "vordix: dry run: \"RO.SHP\" refused: access denied (code 5)\n"
            "vordix: standard input:12: \"V\": cannot replace \"RO.SHP\": access denied "
            "(runtime error 005 at 0007:0001)\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"RO.SHP"});
}

// A record name the program refuses itself (it leads out of the folder) ends the run as in a real
// run, and the dry run lists it as refused after the stores made before it.
TEST_F(ScriptRuns, ADryRunListsARecordNameThatLeadsOutOfTheFolderAsRefused) {
  files_.Put("t.xyp", "$$ IN.SHP\r\n   1 2\r\n$$ ../OUT.SHP\r\n   3 4\r\nend\r\n");
  ScriptOutcome dry = Run("x\r\nt\r\n1 0\r\nZ\r\n", true);
  EXPECT_EQ(dry.status, 5);
  EXPECT_EQ(dry.errors,
            "vordix: dry run: 1 file would be written; nothing was written to the folder\n"
            "vordix: dry run: \"IN.SHP\" new: 1 data, 0 enhancement points\n"
            "vordix: dry run: \"../OUT.SHP\" refused: a record name may not lead out of this "
            "folder\n"
            "vordix: standard input:3: \"1 0\": cannot use \"../OUT.SHP\": a record name may not "
            "lead out of this folder (runtime error 000 at 0007:0001, code 5)\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"t.xyp"});
}

// A person typing at a terminal, a line at each read; where a line is null the interrupt key is
// pressed. The screen takes what it is shown.
class TypedLines final : public ByteStream {
 public:
  TypedLines(std::vector<const char*> lines, bool terminal)
      : lines_(std::move(lines)), terminal_(terminal) {}
  int Read(std::uint8_t* out, int size) override {
    if (at_ == lines_.size()) return 0;
    const std::string line = lines_[at_] != nullptr ? lines_[at_] : "";
    if (lines_[at_++] == nullptr) return -io_code::kInterrupted;
    EXPECT_LE(line.size(), static_cast<std::size_t>(size));
    std::copy(line.begin(), line.end(), out);
    return static_cast<int>(line.size());
  }
  int Write(const std::uint8_t*, int) override { return -162; }
  bool IsConsoleDevice() const override { return terminal_; }

 private:
  std::vector<const char*> lines_;
  std::size_t at_ = 0;
  bool terminal_;
};

class Screen final : public ByteStream {
 public:
  explicit Screen(bool terminal) : terminal_(terminal) {}
  int Read(std::uint8_t*, int) override { return -162; }
  int Write(const std::uint8_t* bytes, int size) override {
    text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    return size;
  }
  bool IsConsoleDevice() const override { return terminal_; }
  std::string text;

 private:
  bool terminal_;
};

struct KeyCase {
  const char* name;
  bool strict;
  bool inputIsTerminal;
  bool outputIsTerminal;
  bool session;  // the key cancels the dialog; else it halts the run with 255
};

class InterruptKeyRuns : public ScriptRuns, public testing::WithParamInterface<KeyCase> {};

// The same decision for the program on every system: only a person at a terminal (both
// channels, no --strict) has a dialog cancelled by the key, the shapes as before it; a line
// dropped at an empty prompt says how the run ends.
TEST_P(InterruptKeyRuns, CancelTheDialogOnlyInATerminalSession) {
  const KeyCase& row = GetParam();
  ProgramOptions options;
  options.strict = row.strict;
  TypedLines in({"A\n", "S.SHP\n", "K\n", "2\n", "0 0\n", nullptr, nullptr, "Z\n"},
                row.inputIsTerminal);
  Screen out(row.outputIsTerminal);
  ScriptOutcome run = RunOn(options, in, out);
  const bool cancelled =
      out.text.find("\r\ncancelled; the shapes are as they were\r\n") != std::string::npos;
  const bool hint = out.text.find("\r\nZ ends the run\r\n") != std::string::npos;
  EXPECT_EQ(run.status, row.session ? 0 : 255) << out.text;
  EXPECT_EQ(cancelled, row.session);
  EXPECT_EQ(hint, row.session);
  EXPECT_EQ(out.text.find("all the same?"), std::string::npos);  // nothing left unstored
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptKeyRuns,
                         testing::Values(KeyCase{"Terminal", false, true, true, true},
                                         KeyCase{"Strict", true, true, true, false},
                                         KeyCase{"InputRedirected", false, false, true, false},
                                         KeyCase{"OutputRedirected", false, true, false, false}),
                         [](const testing::TestParamInfo<KeyCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
