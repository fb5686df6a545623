// vordix-shape with a terminal as its standard channels: the plot fits the window, legend
// included, with axes tight to the points; a shape file's bytes are refused there unless forced;
// the messages are the tool's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the shape tool on a pseudo-terminal of a chosen size and checks what appears on the screen.
// The fixture first makes two shape files from small CSV texts through runs without a terminal,
// and the tests then plot them, write one to the screen or pass a wrong argument. Each test waits
// for the run to end before it judges the screen, so that the text is complete. The plot is
// measured in characters rather than bytes, since it is drawn with multi-byte UTF-8 signs.
constexpr const char* kLongName = "a-plate-with-a-rather-long-name.shp";

class ShapeToolTerminal : public testing::Test {
 protected:
  // A failed conversion ends the setup with a fatal assertion, and the test body is then not run,
  // so no test meets a missing shape file.
  void SetUp() override {
    work_ = FreshTestFolder("vordix-shape-terminal");
    // the highest point 60.25, the widest 120
    std::ofstream(work_ / "plate.csv") << "x,y\n0,0\n100,10\n120,60.25\n20,50\n";
    std::ofstream(work_ / "tri.csv") << "10,10\n30,10\n20,30\n";
    for (const auto& [in, out] : {std::pair{"plate.csv", kLongName}, {"tri.csv", "tri.shp"}}) {
      const ArgumentsOutcome made =
          RunWithArguments(VORDIX_SHAPE_BINARY, {"from-csv", in, out}, work_.string());
      ASSERT_EQ(made.status, 0) << made.errors;
    }
  }
  void TearDown() override { fs::remove_all(work_); }

  ChildSetup AtTheTerminal(std::vector<std::string> arguments, unsigned short rows = 25,
                           unsigned short columns = 80) const {
    ChildSetup setup{work_.string(), "", arguments};
    setup.rows = rows;
    setup.columns = columns;
    return setup;
  }

  fs::path work_;
};

// A newline at the end of the screen adds no empty last line, so the size is the number of lines
// printed.
std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The axis
// sign U+2524 is E2 94 A4: only E2 counts, so three bytes make one character.
std::size_t Characters(const std::string& line) {
  std::size_t n = 0;
  for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST_F(ShapeToolTerminal, PlotFitsTheWindowWithItsLegendAndAxesTightToThePoints) {
  struct Window {
    unsigned short rows, columns;
    const char* legend;  // the long name's, whole where there is room, else cut short
  };
  // The whole legend line takes 6 + 35 + 23 = 64 characters, too many for 60 columns. Cut to 30
  // characters and an ellipsis, the name takes 31 and the line exactly 60.
  for (const auto& [rows, columns, legend] :
       {Window{15, 60,
               "\n  \u28ff + a-plate-with-a-rather-long-nam\u2026: 4 data, 0 enhancement\n"},
        Window{24, 80,
               "\n  \u28ff + a-plate-with-a-rather-long-name.shp: 4 data, 0 enhancement\n"}}) {
    TerminalRun run(VORDIX_SHAPE_BINARY, "C.UTF-8",
                    AtTheTerminal({"plot", kLongName, "tri.shp"}, rows, columns));
    ASSERT_EQ(run.Wait(), 0) << run.Screen();
    const std::vector<std::string> lines = Lines(run.Screen());
    const std::string what = std::to_string(columns) + "x" + std::to_string(rows) + "\n";
    // a line of the window stays for the prompt
    EXPECT_LE(lines.size(), rows - 1u) << what << run.Screen();
    // The lower bound keeps the plot from passing by being small: in 15 rows it must fill 12 to 14
    // lines.
    EXPECT_GE(lines.size(), rows - 3u) << what << run.Screen();
    for (const std::string& line : lines) EXPECT_LE(Characters(line), columns) << what << line;
    // The top line carries the label 60, just under the highest point at 60.25, so there is no
    // empty band above the points.
    EXPECT_EQ(lines.front().rfind("60 \u2524", 0), 0u) << what << run.Screen();
    EXPECT_NE(run.Screen().find(legend), std::string::npos) << what << run.Screen();
    EXPECT_NE(run.Screen().find("\n  \u28ff x tri.shp: 3 data"), std::string::npos)
        << what << run.Screen();
  }
}

TEST_F(ShapeToolTerminal, NoShapeFileGoesToTheScreenUnlessForcedAndMessagesAreTheToolsOwn) {
  TerminalRun refused(VORDIX_SHAPE_BINARY, "C.UTF-8", AtTheTerminal({"from-csv", "tri.csv", "-"}));
  EXPECT_EQ(refused.Wait(), 2);
  EXPECT_EQ(refused.Screen(),
            "vordix-shape: from-csv: a shape file is not written to a terminal; redirect the "
            "standard output or use -f (--force)\nTry 'vordix-shape from-csv --help' for more "
            "information.\n");

  TerminalRun forced(VORDIX_SHAPE_BINARY, "C.UTF-8",
                     AtTheTerminal({"from-csv", "-f", "tri.csv", "-"}));
  EXPECT_EQ(forced.Wait(), 0);
  std::ifstream stored(work_ / "tri.shp", std::ios::binary);
  std::ostringstream bytes;
  bytes << stored.rdbuf();
  // The setup made tri.shp from the same CSV, so the forced output must match it byte for byte,
  // with no message mixed in.
  EXPECT_EQ(forced.Screen(), bytes.str());

  TerminalRun mistyped(VORDIX_SHAPE_BINARY, "C.UTF-8", AtTheTerminal({"csv", "tri.shp", "b.shp"}));
  EXPECT_EQ(mistyped.Wait(), 2);
  EXPECT_EQ(mistyped.Screen(),
            "vordix-shape: csv: unexpected argument 'b.shp'\n"
            "Try 'vordix-shape csv --help' for more information.\n");
}

}  // namespace
