#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/ShapeFile.h"
#include "runtime/FailureReport.h"
#include "runtime/TextChannel.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"

namespace fs = std::filesystem;

namespace {

constexpr FailureSite kTestSite = {99, 1};

Real6 R(std::initializer_list<int> bytes) {
  Real6 value;
  int i = 0;
  for (int b : bytes) value.bytes[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(b);
  return value;
}

std::string Bytes(const Real6& value) {
  return std::string(value.bytes.begin(), value.bytes.end());
}

// ---- count conversions ----

struct CountAsReal {
  std::int16_t count;
  Real6 stored;
};

TEST(CountToReal6, IsExact) {
  const CountAsReal cases[] = {
      {0, R({0, 0, 0, 0, 0, 0})},
      {1, R({0x81, 0, 0, 0, 0, 0})},
      {-1, R({0x81, 0, 0, 0, 0, 0x80})},
      {5, R({0x83, 0, 0, 0, 0, 0x20})},
      {12, R({0x84, 0, 0, 0, 0, 0x40})},
      {60, R({0x86, 0, 0, 0, 0, 0x70})},
      {32767, R({0x8F, 0, 0, 0, 0xFE, 0x7F})},
      {-32768, R({0x90, 0, 0, 0, 0, 0x80})},
  };
  for (const CountAsReal& c : cases)
    EXPECT_EQ(CountToReal6(TestRt(), c.count), c.stored) << c.count;
}

struct RealAsCount {
  Extended stored;
  std::int16_t count;
};

TEST(CountFromReal6, RoundsHalfToEvenAndKeepsTheLow16Bits) {
  const RealAsCount cases[] = {
      {Scaled(5, -1), 2},
      {Scaled(7, -1), 4},
      {Scaled(-1, -1), 0},
      {Scaled(-3, -1), -2},
      {Scaled((5 << 20) - 1, -21), 2},  // just below 2.5
      {Scaled((5 << 20) + 1, -21), 3},  // just above 2.5
      {Scaled(1, -1), 0},
      {Scaled(3, -1), 2},
      {12, 12},
      {32768, -32768},
      {65538, 2},
      {-65537, -1},
      {2147483647, -1},
      {-2147483648LL, 0},
  };
  RunResult run = RunWithConsole("", [&] {
    for (const RealAsCount& c : cases) {
      EXPECT_EQ(CountFromReal6(TestRt(), ToReal6(TestRt(), c.stored, kTestSite), kTestSite),
                c.count)
          << c.stored;
    }
  });
  EXPECT_FALSE(run.ended);
}

TEST(CountFromReal6, OutsideThe32BitRangeStopsWith207) {
  for (Extended stored : {Extended(2147483648LL), Scaled(4294967295LL, -1), Extended(-2147483649LL),
                          Scaled(1, 100), Scaled(-1, 126)}) {
    RunResult run = RunWithConsole("", [&] {
      CountFromReal6(TestRt(), ToReal6(TestRt(), stored, kTestSite), {7, 9});
    });
    EXPECT_EQ(run.exitStatus, 207) << stored;
    EXPECT_EQ(run.output, "Runtime error 207 at 0007:0009.\r\n");
  }
}

// ---- store and restore ----

class ShapeFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("vordix-shape-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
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
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(dir_);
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
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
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
                      Bytes(CountToReal6(TestRt(), static_cast<std::int16_t>(i))));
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
    return {1, dataX, dataY, enhX, enhY, storeData, storeEnh, shapeName, TestWorkspace().pairIndex};
  }
  Shape Target(const NameText& name) {
    shapeName = name;
    return {1, backX, backY, backEnhX, backEnhY, nData, nEnh, shapeName, TestWorkspace().pairIndex};
  }
  RunResult Store(std::int16_t counted, std::int16_t enhanced, const NameText& name) {
    return RunWithConsole(
        "", [&] { StoreShape(TestRt(), TestFiles(), Source(name), counted, enhanced); });
  }
  RunResult Restore(const NameText& name, const std::string& input = "") {
    return RunWithConsole(input, [&] { RestoreShape(TestRt(), TestFiles(), Target(name)); });
  }

  fs::path dir_;
  CoordColumn dataX, dataY, enhX, enhY;
  CoordColumn backX, backY, backEnhX, backEnhY;
  NameText shapeName;
  std::int16_t storeData = 0, storeEnh = 0;
  std::int16_t nData = -7;
  std::int16_t nEnh = -7;
};

TEST_F(ShapeFileTest, StoreLaysOutTheSlotsAndPrintsTheCountsWithoutALineEnd) {
  RunResult run = Store(12, 3, PathOf("s"));
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, "N= 12  NN= 3");
  std::string image = ReadBack("s");
  ASSERT_EQ(image.size(), 1536u);
  const std::string zero(6, '\0');
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(Slot(image, i), i <= 12 ? Bytes(dataX[i]) : zero) << i;
    EXPECT_EQ(Slot(image, 60 + i), i <= 12 ? Bytes(dataY[i]) : zero) << i;
    EXPECT_EQ(Slot(image, 120 + i), i <= 3 ? Bytes(enhX[i]) : zero) << i;
    EXPECT_EQ(Slot(image, 180 + i), i <= 3 ? Bytes(enhY[i]) : zero) << i;
  }
  EXPECT_EQ(Slot(image, 241), Bytes(R({0x84, 0, 0, 0, 0, 0x40})));
  EXPECT_EQ(Slot(image, 242), Bytes(R({0x82, 0, 0, 0, 0, 0x40})));
  EXPECT_EQ(image.substr(1452), std::string(84, '\0'));
  EXPECT_EQ(TestWorkspace().pairIndex, 3);
}

struct CountsAndIndex {
  std::int16_t nData, nEnh;
  std::int16_t indexAfterStore, indexAfterRestore;
};

// The slots beyond each count stay zero, and both operations leave pairIndex at the last index
// their loops used.
TEST_F(ShapeFileTest, EachCountFillsItsOwnSlotsAndLeavesThePairIndexBehind) {
  const CountsAndIndex cases[] = {
      {12, 3, 3, 3}, {5, 0, 5, 5}, {0, 4, 4, 4}, {0, 0, 256, 60}, {60, 60, 60, 60}};
  for (const CountsAndIndex& c : cases) {
    TestWorkspace().pairIndex = -1;
    Store(c.nData, c.nEnh, PathOf("p"));
    EXPECT_EQ(TestWorkspace().pairIndex, c.indexAfterStore) << c.nData << "/" << c.nEnh;
    const std::string image = ReadBack("p");
    ASSERT_EQ(image.size(), 1536u);
    const std::string zero(6, '\0');
    for (int i = 1; i <= 60; ++i) {
      EXPECT_EQ(Slot(image, i), i <= c.nData ? Bytes(dataX[i]) : zero) << i;
      EXPECT_EQ(Slot(image, 60 + i), i <= c.nData ? Bytes(dataY[i]) : zero) << i;
      EXPECT_EQ(Slot(image, 120 + i), i <= c.nEnh ? Bytes(enhX[i]) : zero) << i;
      EXPECT_EQ(Slot(image, 180 + i), i <= c.nEnh ? Bytes(enhY[i]) : zero) << i;
    }
    EXPECT_EQ(Slot(image, 241), Bytes(CountToReal6(TestRt(), c.nData)));
    EXPECT_EQ(Slot(image, 242), Bytes(CountToReal6(TestRt(), c.nEnh)));
    TestWorkspace().pairIndex = -1;
    Restore(PathOf("p"));
    EXPECT_EQ(TestWorkspace().pairIndex, c.indexAfterRestore) << c.nData << "/" << c.nEnh;
    EXPECT_EQ(nData, c.nData);
    EXPECT_EQ(nEnh, c.nEnh);
  }
}

TEST_F(ShapeFileTest, EmptyCountsStoreZeroBytesOnly) {
  EXPECT_EQ(Store(0, 0, PathOf("e")).output, "N= 0  NN= 0");
  EXPECT_EQ(ReadBack("e"), std::string(1536, '\0'));
  EXPECT_EQ(TestWorkspace().pairIndex, 256);
}

TEST_F(ShapeFileTest, StoreTruncatesAnExistingFile) {
  Lay("t", std::string(4000, 'x'));
  Store(1, 0, PathOf("t"));
  EXPECT_EQ(ReadBack("t").size(), 1536u);
}

TEST_F(ShapeFileTest, RestoreGivesBackWhatWasStored) {
  Store(12, 3, PathOf("r"));
  for (int i = 1; i <= 60; ++i)
    backX[i] = backY[i] = backEnhX[i] = backEnhY[i] = R({0x81, 1, 2, 3, 4, 5});
  RunResult run = Restore(PathOf("r"));
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(nData, 12);
  EXPECT_EQ(nEnh, 3);
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(backX[i], i <= 12 ? dataX[i] : Real6{}) << i;
    EXPECT_EQ(backY[i], i <= 12 ? dataY[i] : Real6{}) << i;
    EXPECT_EQ(backEnhX[i], i <= 3 ? enhX[i] : Real6{}) << i;
    EXPECT_EQ(backEnhY[i], i <= 3 ? enhY[i] : Real6{}) << i;
  }
  EXPECT_EQ(TestWorkspace().pairIndex, 3);
}

struct StoredCounts {
  const char* what;
  Extended nData, nEnh;
  std::int16_t restoredData, restoredEnh;
};

TEST_F(ShapeFileTest, RestoredCountsAreRoundedAndLimitedTo0To60) {
  const StoredCounts cases[] = {
      {"halfway", Scaled(5, -1), Scaled(7, -1), 2, 4},
      {"negative", -3, Scaled(-1, -1), 0, 0},
      {"above 60", 61, 32767, 60, 60},
      {"low 16 bits", 65536 + 7, 65536 * 3, 7, 0},
      {"the limits", Extended(604) / 10, Scaled(119, -1), 60, 60},
  };
  for (const StoredCounts& c : cases) {
    Lay("c", ImageWithCounts(c.nData, c.nEnh));
    RunResult run = Restore(PathOf("c"));
    EXPECT_FALSE(run.ended) << c.what;
    EXPECT_EQ(nData, c.restoredData) << c.what;
    EXPECT_EQ(nEnh, c.restoredEnh) << c.what;
    for (int i = 1; i <= 60; ++i) {
      EXPECT_EQ(backX[i],
                i <= nData ? CountToReal6(TestRt(), static_cast<std::int16_t>(i)) : Real6{})
          << c.what << i;
      EXPECT_EQ(backEnhY[i],
                i <= nEnh ? CountToReal6(TestRt(), static_cast<std::int16_t>(i)) : Real6{})
          << c.what << i;
    }
  }
}

TEST_F(ShapeFileTest, AStoredCountOutside32BitsStopsTheRestoreWith207) {
  Lay("h", ImageWithCounts(1, 3000000000LL));
  RunResult run = Restore(PathOf("h"));
  EXPECT_EQ(run.exitStatus, 207);
  EXPECT_EQ(run.output, "Runtime error 207 at 0007:000A.\r\n");
}

TEST_F(ShapeFileTest, AShortFileReadsAsIfZerosFollowed) {
  // The enhancement count 5 is 83 00 00 00 00 20: cut after its third byte it reads as 4.
  const struct {
    std::size_t length;
    std::int16_t restoredEnh;
  } cuts[] = {{1446, 0}, {1449, 4}, {1452, 5}};
  for (const auto& cut : cuts) {
    Lay("short", ImageWithCounts(5, 5).substr(0, cut.length));
    EXPECT_FALSE(Restore(PathOf("short")).ended);
    EXPECT_EQ(nData, 5) << cut.length;
    EXPECT_EQ(nEnh, cut.restoredEnh) << cut.length;
  }
}

TEST_F(ShapeFileTest, AFileShorterThanItsCountsRestoresNothing) {
  Lay("tiny", ImageWithCounts(5, 4).substr(0, 100));
  RunResult run = Restore(PathOf("tiny"));
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(nData, 0);
  EXPECT_EQ(nEnh, 0);
  EXPECT_EQ(backX[1], Real6{});
}

TEST_F(ShapeFileTest, StoredCountsAreLimitedTo0To60AndShownSo) {
  RunResult run = Store(-3, 75, PathOf("l"));
  EXPECT_EQ(run.output, "N= 0  NN= 60");
  std::string image = ReadBack("l");
  EXPECT_EQ(Slot(image, 241), std::string(6, '\0'));
  EXPECT_EQ(Slot(image, 242), Bytes(CountToReal6(TestRt(), 60)));
  EXPECT_EQ(Slot(image, 1), std::string(6, '\0'));
  EXPECT_EQ(Slot(image, 240), Bytes(enhY[60]));
}

TEST_F(ShapeFileTest, AnEmptyNameStoresOnTheStandardOutputBehindEarlierText) {
  RunResult run = RunWithConsole("", [&] {
    PutText(TestRt().out, "before ");
    CheckIo(TestRt(), kTestSite);
    StoreShape(TestRt(), TestFiles(), Source(NameText()), 2, 1);
  });
  ASSERT_EQ(run.output.size(), 7u + 1536u + 11u);
  EXPECT_EQ(run.output.substr(0, 7), "before ");
  EXPECT_EQ(run.output.substr(7, 6), Bytes(dataX[1]));
  EXPECT_EQ(run.output.substr(7 + 1440, 6), Bytes(CountToReal6(TestRt(), 2)));
  EXPECT_EQ(run.output.substr(7 + 1536), "N= 2  NN= 1");
}

TEST_F(ShapeFileTest, AnEmptyNameRestoresFromTheStandardInput) {
  // The letter line is read as text first, then the image follows on the same input.
  std::string input = "X\r\n" + ImageWithCounts(4, 2) + "Z\r\n";
  char after = 0;
  RunResult run = RunWithConsole(input, [&] {
    TextChannel& in = TestRt().in;
    GetChar(in);
    SkipLine(in);
    RestoreShape(TestRt(), TestFiles(), Target(NameText()));
    after = GetChar(in);
  });
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(nData, 4);
  EXPECT_EQ(nEnh, 2);
  EXPECT_EQ(backY[4], CountToReal6(TestRt(), 4));
  EXPECT_EQ(after, 'Z');
}

TEST_F(ShapeFileTest, ARestoreClearsTheColumnsEvenWhenTheFileIsMissing) {
  for (int i = 1; i <= 60; ++i)
    backX[i] = backY[i] = backEnhX[i] = backEnhY[i] = R({0x81, 0, 0, 0, 0, 0});
  RunResult run = Restore(PathOf("missing"));
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.output, "Runtime error 002 at 0007:0006.\r\n");
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(backX[i], Real6{});
    EXPECT_EQ(backEnhY[i], Real6{});
  }
  EXPECT_EQ(nData, -7);  // not reached
}

TEST_F(ShapeFileTest, AReadOnlyFileRestoresButCannotBeStoredOver) {
  Store(3, 1, PathOf("ro"));
  fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(Restore(PathOf("ro")).ended);
  EXPECT_EQ(nData, 3);
  RunResult run = Store(2, 0, PathOf("ro"));
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.output, "Runtime error 005 at 0007:0001.\r\n");
  EXPECT_EQ(ReadBack("ro").substr(1440, 6), Bytes(CountToReal6(TestRt(), 3)));
  EXPECT_EQ(Entries(), std::vector<std::string>{"ro"});
}

TEST_F(ShapeFileTest, AStoreOverAFileKeepsItsPermissionBitsAndLeavesNothingElse) {
  for (fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write,
                         fs::perms::owner_read | fs::perms::owner_write}) {
    Lay("s", "old");
    fs::permissions(dir_ / "s", bits);
    EXPECT_EQ(Store(2, 1, PathOf("s")).output, "N= 2  NN= 1");
    EXPECT_EQ(fs::status(dir_ / "s").permissions(), bits);
    EXPECT_EQ(ReadBack("s").size(), 1536u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
  }
}

// A name that is a symbolic link stores into the file at its end; the links stay links.
TEST_F(ShapeFileTest, ANameThatIsALinkReplacesTheFileItPointsTo) {
  Lay("target", "old");
  fs::create_symlink("target", dir_ / "link");
  fs::create_symlink(dir_ / "link", dir_ / "absolute-link-to-link");
  fs::create_symlink("created", dir_ / "dangling");
  for (const char* name : {"link", "absolute-link-to-link"}) {
    Lay("target", "old");
    EXPECT_EQ(Store(1, 0, PathOf(name)).output, "N= 1  NN= 0") << name;
    EXPECT_EQ(ReadBack("target").size(), 1536u) << name;
  }
  EXPECT_EQ(Store(1, 0, PathOf("dangling")).output, "N= 1  NN= 0");
  EXPECT_EQ(ReadBack("created").size(), 1536u);
  for (const char* name : {"link", "absolute-link-to-link", "dangling"})
    EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"absolute-link-to-link", "created", "dangling",
                                                 "link", "target"}));
}

// Neither a FIFO nor a socket is a shape file: both are refused at once, never waited on.
TEST_F(ShapeFileTest, AFifoOrASocketIsRefusedAtOnceWith5) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir_ / "socket").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  alarm(10);  // a wait in open ends the test instead of hanging it
  for (const char* name : {"fifo", "socket"}) {
    RunResult stored = Store(1, 0, PathOf(name));
    EXPECT_EQ(stored.exitStatus, 5) << name;
    EXPECT_EQ(stored.output, "Runtime error 005 at 0007:0001.\r\n") << name;
    RunResult restored = Restore(PathOf(name));
    EXPECT_EQ(restored.exitStatus, 5) << name;
    EXPECT_EQ(restored.output, "Runtime error 005 at 0007:0006.\r\n") << name;
  }
  alarm(0);
  close(listener);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"fifo", "socket"}));
}

struct FailingName {
  const char* what;
  const char* name;  // relative to the test folder unless absolute
  bool store;
  int code;
  const char* finalLine;
};

TEST_F(ShapeFileTest, FailuresStopWithTheProgramsCodes) {
  fs::create_directories(dir_ / "folder");
  const FailingName cases[] = {
      {"a full disk", "/dev/full", true, 101, "Runtime error 101 at 0007:0002.\r\n"},
      {"store over a folder", "folder", true, 5, "Runtime error 005 at 0007:0001.\r\n"},
      {"restore a folder", "folder", false, 5, "Runtime error 005 at 0007:0006.\r\n"},
      {"store in a missing folder", "nowhere/s", true, 3, "Runtime error 003 at 0007:0001.\r\n"},
      {"restore from a missing folder", "nowhere/s", false, 3,
       "Runtime error 003 at 0007:0006.\r\n"},
  };
  for (const FailingName& c : cases) {
    NameText name = c.name[0] == '/' ? NameText(c.name) : PathOf(c.name);
    RunResult run = c.store ? Store(1, 1, name) : Restore(name);
    EXPECT_EQ(run.exitStatus, c.code) << c.what;
    EXPECT_EQ(run.output, c.finalLine) << c.what;
  }
}

TEST_F(ShapeFileTest, AnArmedReportFramesAStoreFailure) {
  RunResult run = RunWithConsole("", [&] {
    ArmFailureReport(TestRt());
    StoreShape(TestRt(), TestFiles(), Source(NameText("/dev/full")), 1, 1);
  });
  EXPECT_EQ(run.exitStatus, 101);
  EXPECT_NE(run.output.find("Address = 7:2\r\nCode    = 101\r\n"), std::string::npos) << run.output;
}

}  // namespace
