// The annotated examples of the manual are the samples' own lines: every fenced block of
// doc/source-texts.md and doc/scripting.md that carries notes ("  ← ...") shows, once its notes
// are taken off and its elisions ("...") skipped, lines of one sample of samples/, in their
// order. A sample changed without its page fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The blocks with notes, their notes taken off.
std::vector<std::vector<std::string>> AnnotatedBlocks(const fs::path& page) {
  const std::string kNote = "  \u2190 ";
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> block;
  bool inBlock = false;
  bool annotated = false;
  for (std::string line : Lines(page)) {
    if (line.rfind("```", 0) == 0) {
      if (inBlock && annotated) blocks.push_back(block);
      inBlock = !inBlock;
      block.clear();
      annotated = false;
      continue;
    }
    if (!inBlock) continue;
    if (auto at = line.find(kNote); at != std::string::npos) {
      annotated = true;
      line.erase(at);
      while (!line.empty() && line.back() == ' ') line.pop_back();
    }
    if (line.find_first_not_of(" .") == std::string::npos && line.find("...") != std::string::npos)
      continue;  // an elision
    block.push_back(line);
  }
  return blocks;
}

bool InOrderIn(const std::vector<std::string>& block, const std::vector<std::string>& sample) {
  std::size_t at = 0;
  for (const std::string& line : block) {
    while (at < sample.size() && sample[at] != line) ++at;
    if (at == sample.size()) return false;
    ++at;
  }
  return true;
}

TEST(ManualExamples, AreTheSamplesOwnLines) {
  const fs::path root = VORDIX_SOURCE_DIR;
  std::map<std::string, std::vector<std::string>> samples;
  for (const auto& entry : fs::directory_iterator(root / "samples")) {
    samples[entry.path().filename().string()] = Lines(entry.path());
  }
  ASSERT_EQ(samples.size(), 4u);
  int checked = 0;
  for (const char* page : {"doc/source-texts.md", "doc/scripting.md"}) {
    for (const auto& block : AnnotatedBlocks(root / page)) {
      ++checked;
      bool found = false;
      for (const auto& [name, lines] : samples) found = found || InOrderIn(block, lines);
      EXPECT_TRUE(found) << page << ": the example that begins with '" << block.front()
                         << "' is no sample's lines";
    }
  }
  EXPECT_EQ(checked, 4) << "the .xyp, .svs and .wri examples and text.in";
}

}  // namespace
