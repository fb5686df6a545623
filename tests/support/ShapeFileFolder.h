#pragma once
// A folder of its own for the store and restore tests, with the columns of one shape to store
// and the columns a restore fills.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/ShapeCodec.h"
#include "files/ShapeFile.h"
#include "runtime/CheckedReal.h"
#include "support/MemoryConsole.h"
#include "support/TestFolder.h"

inline constexpr FailureSite kTestSite = {99, 1};

inline std::string Bytes(const Real6& value) {
  return std::string(value.bytes.begin(), value.bytes.end());
}

class ShapeFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("vordix-shape");
    TestProgram().Reset();
    for (int i = 1; i <= kColumnCapacity; ++i) {
      dataX[i] = ToReal6(TestRt(), i + Extended(1) / 10, kTestSite);
      dataY[i] = ToReal6(TestRt(), -i - Extended(2) / 10, kTestSite);
      enhX[i] = ToReal6(TestRt(), i * 1000, kTestSite);
      enhY[i] = ToReal6(TestRt(), Extended(i) / 7, kTestSite);
    }
  }
  void TearDown() override {
    // Windows removes no read-only file: every file is made writable again first.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add);
    }
    std::filesystem::remove_all(dir_);
  }

  NameText PathOf(const std::string& name) const { return NameText((dir_ / name).string()); }
  std::string ReadBack(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void Lay(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // The names in the test folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Slot(const std::string& image, int k) {
    return image.substr(static_cast<std::size_t>(6 * (k - 1)), 6);
  }
  // A 1536-byte image with the two counts, entry i of every column stored as i.
  static std::string ImageWithCounts(Extended nData, Extended nEnh) {
    std::string image(1536, '\0');
    for (int i = 1; i <= kColumnCapacity; ++i) {
      for (int base : {0, 60, 120, 180}) {
        image.replace(static_cast<std::size_t>(6 * (base + i - 1)), 6,
                      Bytes(CountToReal6(static_cast<std::int16_t>(i))));
      }
    }
    image.replace(6 * 240, 6, Bytes(ToReal6(TestRt(), nData, kTestSite)));
    image.replace(6 * 241, 6, Bytes(ToReal6(TestRt(), nEnh, kTestSite)));
    return image;
  }

  // The shape stored from the columns below and the one restored into the back columns, under
  // the name given; both walk the workspace's pair index.
  Shape Source(const NameText& name) {
    shapeName = name;
    return {1, dataX, dataY, enhX, enhY, storeData, storeEnh, shapeName};
  }
  Shape Target(const NameText& name) {
    shapeName = name;
    return {1, backX, backY, backEnhX, backEnhY, nData, nEnh, shapeName};
  }
  RunResult Store(std::int16_t counted, std::int16_t enhanced, const NameText& name) {
    return RunWithConsole(
        "", [&] { StoreShape(TestRt(), TestFiles(), Source(name), counted, enhanced); });
  }
  RunResult Restore(const NameText& name, const std::string& input = "") {
    return RunWithConsole(input, [&] { RestoreShape(TestRt(), TestFiles(), Target(name)); });
  }

  std::filesystem::path dir_;
  CoordColumn dataX, dataY, enhX, enhY;
  CoordColumn backX, backY, backEnhX, backEnhY;
  NameText shapeName;
  std::int16_t storeData = 0, storeEnh = 0;
  std::int16_t nData = -7;
  std::int16_t nEnh = -7;
};
