#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "import/RecordLines.h"
#include "import/SourceText.h"
#include "import/SvsImporter.h"
#include "import/WriImporter.h"
#include "import/XypImporter.h"
#include "support/CurrentFolderTest.h"
#include "support/MemoryConsole.h"
#include "workspace/ShapeWorkspace.h"

namespace fs = std::filesystem;

namespace {

// A shape file as written: its four columns and its two counts, as reals.
struct ShapeFileImage {
  std::string bytes;
  Extended Slot(int slot) const {
    Real6 value;
    for (int i = 0; i < 6; ++i)
      value.bytes[i] = static_cast<std::uint8_t>(bytes[6 * (slot - 1) + i]);
    return ToExtended(value);
  }
  Extended DataX(int i) const { return Slot(i); }
  Extended DataY(int i) const { return Slot(60 + i); }
  Extended EnhX(int i) const { return Slot(120 + i); }
  Extended EnhY(int i) const { return Slot(180 + i); }
  Extended DataCount() const { return Slot(241); }
  Extended EnhCount() const { return Slot(242); }
};

// Each import runs on a fresh TestWorkspace() in a directory of its own.
class RecordImport : public CurrentFolderTest {
 protected:
  RecordImport() : CurrentFolderTest("vordix-records") {}
  void SetUp() override {
    CurrentFolderTest::SetUp();
    TestProgram().Reset();
  }
  void TearDown() override {
    TestProgram().Reset();
    CurrentFolderTest::TearDown();
  }
  static void Give(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // The bytes of a file, closed again before it returns (so a store may replace it next).
  static std::string Bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static ShapeFileImage Stored(const std::string& name) {
    std::string bytes = Bytes(name);
    EXPECT_EQ(bytes.size(), 1536u) << name;
    return {bytes};
  }
  static RunResult Xyp(const std::string& answers) {
    ShapeWorkspace& w = TestWorkspace();
    return RunWithConsole(
        answers, [&w] { ImportXyp(TestImport(), Renamed(ShapeOf(w, 1), w.recordFileName)); });
  }
  static RunResult Svs(const std::string& answers) {
    ShapeWorkspace& w = TestWorkspace();
    return RunWithConsole(answers, [&w] { ImportSvs(TestImport(), ShapeOf(w, 2)); });
  }
  static RunResult Wri(const std::string& answers) {
    ShapeWorkspace& w = TestWorkspace();
    return RunWithConsole(answers, [&w] { ImportWri(TestImport(), ShapeOf(w, 1)); });
  }
  static bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

// Point lines "   i 10i" for i from first to last.
std::string PointLines(int first, int last) {
  std::string lines;
  for (int i = first; i <= last; ++i)
    lines += "   " + std::to_string(i) + " " + std::to_string(10 * i) + "\r\n";
  return lines;
}

// Value lines "   v" for v from first to last.
std::string ValueLines(int first, int last) {
  std::string lines;
  for (int v = first; v <= last; ++v) lines += "   " + std::to_string(v) + "\r\n";
  return lines;
}

TEST_F(RecordImport, XypPointsPast60AreEchoedButNotStoredAndTheTextStaysInStep) {
  Give("big.xyp",
       "$$ big\r\n" + PointLines(1, 63) + "$$ next\r\n" + PointLines(101, 163) + "end\r\n");
  RunResult run = Xyp("big\r\n62 1\r\n");
  ASSERT_FALSE(run.ended) << run.output;
  EXPECT_TRUE(Contains(run.output,
                       "\r\n/61 610/N=61X=61 /  Y=610\r\n/62 620/N=62X=62 /  Y=620\r\n"
                       "Switching to enhancements!\r\n\r\n/63 630/NN=1X=63 /  Y=630"
                       "N= 60  NN= 1getting file: N=62  NN=1  next\r\n"));
  for (const char* name : {"big", "next"}) {
    ShapeFileImage file = Stored(name);
    const int base = std::string(name) == "big" ? 0 : 100;
    EXPECT_EQ(file.DataCount(), 60);
    EXPECT_EQ(file.EnhCount(), 1);
    EXPECT_EQ(file.DataX(60), base + 60);
    EXPECT_EQ(file.DataY(60), 10 * (base + 60));
    EXPECT_EQ(file.EnhX(1), base + 63);  // the 63rd line is the one enhancement point
    EXPECT_EQ(file.EnhY(1), 10 * (base + 63));
  }
  EXPECT_EQ(TestWorkspace().dataCount, 62);  // the counts stay as typed
  EXPECT_EQ(TestWorkspace().shape1EnhCount, 1);
  EXPECT_EQ(TestWorkspace().recordFileName.View(), "next");
}

TEST_F(RecordImport, SvsPointsPast60OfEachHalfAreNotStored) {
  Give("big.svs",
       "$$ big\r\n" + ValueLines(1, 244) + "$$ next\r\n" + ValueLines(1, 244) + "end\r\n");
  RunResult run = Svs("big\r\n61\r\n");
  ASSERT_FALSE(run.ended) << run.output;
  EXPECT_TRUE(Contains(run.output,
                       "\r\n/121/N=121X=121 / \r\n/122/N=122 Y=122 / \r\n"
                       "Switching to 2nd SVD!\r\n"));
  EXPECT_TRUE(Contains(run.output,
                       "/244/N=122 Y=244 / N= 60  NN= 60\r\ngetting file name\r\n"
                       "Nkount=122  NNkount=0\r\nfilename is next\r\n"));
  ShapeFileImage file = Stored("next");
  EXPECT_EQ(file.DataCount(), 60);
  EXPECT_EQ(file.EnhCount(), 60);
  EXPECT_EQ(file.DataX(60), 119);
  EXPECT_EQ(file.DataY(60), 120);
  EXPECT_EQ(file.EnhX(1), 123);
  EXPECT_EQ(file.EnhY(60), 242);
  EXPECT_EQ(TestWorkspace().dataCount, 61);
  EXPECT_EQ(TestWorkspace().shape2EnhCount, 122);
}

// Counts are 16-bit as everywhere in the program: Nd + Ne, 2N and 4N wrap like them, and a total
// below 1 reads no point lines.
TEST_F(RecordImport, NegativeAndHugeCountsReadNoPointLinesWhenTheTotalIsBelowOne) {
  struct Case {
    const char* counts;
    const char* echo;
    std::int16_t dataCount, enhCount;
    int storedData, storedEnh;
  };
  for (const Case& c : {Case{"-5 2", "N=   -5NN=    2", -5, 2, 0, 2},
                        Case{"30000 30000", "N=30000NN=30000", 30000, 30000, 60, 60}}) {
    Give("neg.xyp", "$$ neg\r\n   1 1\r\nend\r\n");
    RunResult run = Xyp(std::string("neg\r\n") + c.counts + "\r\n");
    ASSERT_FALSE(run.ended) << c.counts;
    EXPECT_TRUE(Contains(run.output, std::string(c.echo) + "\r\ngetting file: ")) << c.counts;
    EXPECT_TRUE(Contains(run.output, "  neg\r\nN= " + std::to_string(c.storedData) +
                                         "  NN= " + std::to_string(c.storedEnh) + "Thats all!\r\n"))
        << run.output;
    EXPECT_EQ(TestWorkspace().dataCount, c.dataCount);
    EXPECT_EQ(TestWorkspace().shape1EnhCount, c.enhCount);
  }
  for (const char* n : {"-1", "16384"}) {
    Give("neg.svs", "$$ neg\r\n   1\r\nend\r\n");
    RunResult run = Svs(std::string("neg\r\n") + n + "\r\n");
    ASSERT_FALSE(run.ended) << n;
    const bool huge = std::string(n) == "16384";
    EXPECT_TRUE(Contains(run.output, huge ? "N=163842N=-32768\r\n" : "N=   -12N=   -2\r\n"));
    EXPECT_TRUE(Contains(run.output, huge ? "filename is neg\r\nN= 60  NN= 60Thats all!\r\n"
                                          : "filename is neg\r\nN= 0  NN= 0Thats all!\r\n"))
        << run.output;
    EXPECT_EQ(TestWorkspace().shape2EnhCount, huge ? -32768 : -2);
  }
}

TEST_F(RecordImport, XypOnePointPerLineWhenTheTotalStaysPositive) {
  Give("mixed.xyp", "$$ mixed\r\n   1 2\r\nend\r\n");
  RunResult run = Xyp("mixed\r\n-2 3\r\n");  // T = 1: the one line is an enhancement point
  ASSERT_FALSE(run.ended);
  EXPECT_TRUE(Contains(run.output, "\r\n/1 2/NN=1X=1 /  Y=2N= 0  NN= 3Thats all!\r\n"));
  ShapeFileImage file = Stored("mixed");
  EXPECT_EQ(file.EnhX(1), 1);
  EXPECT_EQ(file.EnhY(1), 2);
  EXPECT_EQ(file.EnhCount(), 3);
}

// The columns are cleared before every line the import reads outside a record, the end line
// included; a record whose last line is tagged "end" leaves its points in them.
TEST_F(RecordImport, ColumnsHoldTheLastRecordOnlyWhenItsLastLineEndsTheImport) {
  struct Case {
    bool xyp;
    const char* answers;  // after the name of the text
    const char* closed;   // ends at an end line
    const char* open;     // ends with a record whose last line is tagged "end"
  };
  for (const Case& c : {Case{true, "1 1\r\n", "$$ one\r\n   1 2\r\n   3 4\r\nend\r\n",
                             "$$ two\r\n   5 6\r\nend 7 8\r\n"},
                        Case{false, "1\r\n", "$$ one\r\n   1\r\n   2\r\n   3\r\n   4\r\nend\r\n",
                             "$$ two\r\n   5\r\n   6\r\n   7\r\nend8\r\n"}}) {
    ShapeWorkspace& w = TestWorkspace();
    CoordColumn* columns[] = {
        c.xyp ? &w.shape1DataX : &w.shape2DataX, c.xyp ? &w.shape1DataY : &w.shape2DataY,
        c.xyp ? &w.shape1EnhX : &w.shape2EnhX, c.xyp ? &w.shape1EnhY : &w.shape2EnhY};
    const NameText& name = c.xyp ? w.recordFileName : w.shape2Name;
    const std::string ext = c.xyp ? ".xyp" : ".svs";
    Give("closed" + ext, c.closed);
    Give("open" + ext, c.open);
    auto import = [&c](const std::string& answers) { return c.xyp ? Xyp(answers) : Svs(answers); };
    ASSERT_FALSE(import(std::string("closed\r\n") + c.answers).ended);
    for (CoordColumn* column : columns) {
      for (int i = 1; i <= kColumnCapacity; ++i) EXPECT_EQ((*column)[i], Real6{}) << ext << i;
    }
    EXPECT_EQ(name.View(), "one");
    RunResult run = import(std::string("open\r\n") + c.answers);
    ASSERT_FALSE(run.ended);
    EXPECT_FALSE(Contains(run.output, "Thats all!")) << ext;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ToExtended((*columns[k])[1]), 5 + k) << ext << k;
    EXPECT_EQ(name.View(), "two");
  }
  EXPECT_EQ(TestWorkspace().shape1Name.View(), "");  // "x" fills recordFileName only
}

// Within a record no tag but the marker " * " of an .svs text is looked at: lines tagged "end"
// or "$$ " before its last line are points (values) like any other.
TEST_F(RecordImport, TagsAmongTheLinesOfARecordAreReadAsPointsOrValues) {
  struct Case {
    bool xyp;
    const char* answers;
    const char* text;
    const char* fromTheName;                 // the output from the record's name to the end
    std::vector<std::pair<int, int>> slots;  // slot of the shape file, value it holds
  };
  const Case cases[] = {
      {true,
       "tags\r\n2 2\r\n",
       "$$ tags\r\nend 1 2\r\n$$ 3 4\r\n * 5 6\r\n   7 8\r\nend\r\n",
       "  tags\r\n\r\n/1 2/N=1X=1 /  Y=2\r\n/3 4/N=2X=3 /  Y=4\r\nSwitching to enhancements!\r\n"
       "\r\n/5 6/NN=1X=5 /  Y=6\r\n/7 8/NN=2X=7 /  Y=8N= 2  NN= 2Thats all!\r\n",
       {{1, 1}, {61, 2}, {2, 3}, {62, 4}, {121, 5}, {181, 6}, {122, 7}, {182, 8}, {242, 2}}},
      {false,
       "tags\r\n1\r\n",
       "$$ tags\r\nend1\r\n * \r\n$$ 2\r\n * 3\r\nend 3\r\n   4\r\nend\r\n",
       "filename is tags\r\n\r\n/1/N=1X=1 / \r\n/2/N=2 Y=2 / \r\nSwitching to 2nd SVD!\r\n"
       "\r\n/3/N=1X=3 / \r\n/4/N=2 Y=4 / N= 1  NN= 1Thats all!\r\n",
       {{1, 1}, {61, 2}, {121, 3}, {181, 4}, {241, 1}, {242, 1}}},
  };
  for (const Case& c : cases) {
    Give(c.xyp ? "tags.xyp" : "tags.svs", c.text);
    RunResult run = c.xyp ? Xyp(c.answers) : Svs(c.answers);
    ASSERT_FALSE(run.ended);
    EXPECT_TRUE(run.output.ends_with(c.fromTheName)) << run.output;
    ShapeFileImage file = Stored("tags");
    for (const auto& [slot, value] : c.slots) EXPECT_EQ(file.Slot(slot), value) << slot;
  }
}

// The counters are shared by both imports and survive from one import to the next: each header
// shows what the record before left, or the import before for the first record of a text.
TEST_F(RecordImport, EachHeaderShowsTheCountersAsTheRecordOrImportBeforeLeftThem) {
  struct Step {
    bool xyp;
    const char* answers;
    std::string text;
    std::vector<std::string> headers;  // in the order shown
  };
  const Step steps[] = {
      {true,
       "r\r\n3 1\r\n",
       "$$ a\r\n" + PointLines(1, 4) + "end\r\n",
       {"getting file: N=0  NN=0  a\r\n"}},
      {false,
       "r\r\n2\r\n",
       "$$ b\r\n" + ValueLines(1, 8) + "$$ c\r\n" + ValueLines(1, 8) + "end\r\n",
       {"Nkount=3  NNkount=1\r\nfilename is b\r\n", "Nkount=4  NNkount=1\r\nfilename is c\r\n"}},
      {false,
       "r\r\n1\r\n",
       "$$ d\r\n" + ValueLines(1, 4) + "end\r\n",
       {"Nkount=4  NNkount=1\r\nfilename is d\r\n"}},
      {true,
       "r\r\n0 2\r\n",
       "$$ e\r\n" + PointLines(1, 2) + "$$ f\r\n" + PointLines(1, 2) + "end\r\n",
       {"getting file: N=2  NN=1  e\r\n", "getting file: N=0  NN=2  f\r\n"}},
  };
  for (const Step& step : steps) {
    Give(step.xyp ? "r.xyp" : "r.svs", step.text);
    RunResult run = step.xyp ? Xyp(step.answers) : Svs(step.answers);
    ASSERT_FALSE(run.ended);
    std::size_t at = 0;
    for (const std::string& header : step.headers) {
      at = run.output.find(header, at);
      ASSERT_NE(at, std::string::npos) << header << run.output;
    }
  }
}

TEST_F(RecordImport, AValueTooLargeForAColumnStopsTheProgramWhereItIsStored) {
  struct Case {
    bool xyp;
    const char* text;
    const char* address;
  };
  for (const Case& c : {Case{true, "$$ a\r\n   1e39 1\r\nend\r\n", "Address = 17:10\r\n"},
                        Case{true, "$$ a\r\n   1 -2e38\r\nend\r\n", "Address = 17:13\r\n"},
                        Case{false, "$$ a\r\n   1\r\n   2e38\r\nend\r\n", "Address = 18:12\r\n"}}) {
    Give(c.xyp ? "huge.xyp" : "huge.svs", c.text);
    RunResult run = c.xyp ? Xyp("huge\r\n1 0\r\n") : Svs("huge\r\n1\r\n");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitStatus, 205);  // the notice shows 000, the exit status the failure's code
    EXPECT_TRUE(Contains(run.output, std::string(c.address) + "Code    = 205\r\n")) << run.output;
    EXPECT_FALSE(fs::exists("a"));
    TestProgram().Reset();
  }
}

// Mended: a record name whose line goes on past its 100th character lost its end there and is
// never opened, though the file the cut name designates is there: the store fails with 3 at its
// create site. Blanks beyond the 100th character lose nothing of the name.
TEST_F(RecordImport, ARecordNameCutWithItsLineIsNeverOpened) {
  const std::string kept(97, 'k');  // what the line keeps of the name
  for (bool xyp : {true, false}) {
    const std::string record = xyp ? "\r\n   1 2\r\n" : "\r\n   1\r\n   2\r\n   3\r\n   4\r\n";
    Give(kept, "old");
    Give(xyp ? "cut.xyp" : "cut.svs", "$$ " + kept + "more" + record + "end\r\n");
    RunResult run = xyp ? Xyp("cut\r\n1 0\r\n") : Svs("cut\r\n1\r\n");
    EXPECT_EQ(run.exitStatus, 3) << run.output;
    EXPECT_TRUE(Contains(run.output, "Address = 7:1\r\nCode    = 3\r\n")) << run.output;
    EXPECT_EQ(Bytes(kept), "old");
    TestProgram().Reset();
    Give(xyp ? "blank.xyp" : "blank.svs",
         "$$ " + kept + std::string(150, ' ') + record + "end\r\n");
    run = xyp ? Xyp("blank\r\n1 0\r\n") : Svs("blank\r\n1\r\n");
    EXPECT_FALSE(run.ended) << run.output;
    EXPECT_EQ(Stored(kept).DataCount(), 1);
    TestProgram().Reset();
  }
}

// The same for a .wri group: its name is cut when it, or the "@@" that ends it, lay past the
// 100th character of a raw line, also when continuation lines follow; a comment cut behind the
// "@@" cuts nothing of the name.
TEST_F(RecordImport, AWriGroupNameCutWithItsLineIsNeverOpened) {
  const std::string kept(97, 'k');
  const std::string group = "\r\n * X = 1 Y = 2 r\r\nend group\r\nend\r\n";
  struct Case {
    const char* what;
    std::string header;  // the header's raw lines
    const char* stored;  // the name stored under, or null for a refused one
  };
  const Case cases[] = {
      {"name past the 100th", "$$ " + kept + "more@@", nullptr},
      {"the @@ past the 100th", "$$ " + kept + "@@", nullptr},
      {"continued after the cut", "$$ " + kept + "more\r\n   rest@@", nullptr},
      {"continued after a cut behind a blank", "$$ a/ " + std::string(94, 'b') + "x\r\n   c@@",
       nullptr},
      {"a comment cut behind the name", "$$ NAME.SHP@@ " + std::string(120, 'c'), "NAME.SHP"},
      {"a name in a continuation line", "$$ lead\r\n   SUB.SHP@@", "lead SUB.SHP"},
  };
  for (const Case& c : cases) {
    Give(kept, "old");
    Give("cut.wri", "A survey\r\n" + c.header + group);
    RunResult run = Wri("cut\r\n");
    if (c.stored == nullptr) {
      EXPECT_EQ(run.exitStatus, 3) << c.what << "\n" << run.output;
      EXPECT_TRUE(Contains(run.output, "Address = 7:1\r\nCode    = 3\r\n")) << c.what;
    } else {
      EXPECT_FALSE(run.ended) << c.what << "\n" << run.output;
      EXPECT_EQ(Stored(c.stored).DataCount(), 1) << c.what;
    }
    EXPECT_EQ(Bytes(kept), "old") << c.what;
    TestProgram().Reset();
  }
}

}  // namespace
