/*
 * Checks the shape file store and restore through real files in a test folder and through the
 * standard channels, down to single bytes. Points go out with a store, the 1536-byte image is read
 * back and compared slot by slot, and a restore brings them into a second set of columns and two
 * counts. Other images are laid down by hand, with odd counts or cut short, to show how a restore
 * reads them. Failures are judged by the exit status and the final line, whose address tells which
 * step stopped. The count conversions that both directions rest on are tested first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/ShapeCodec.h"
#include "files/ShapeFile.h"
#include "runtime/CheckedReal.h"
#include "runtime/FailureReport.h"
#include "runtime/TextChannel.h"
#include "support/ExtendedValues.h"
#include "support/FullDiskDevice.h"
#include "support/MemoryConsole.h"
#include "support/ShapeFileFolder.h"

namespace fs = std::filesystem;

namespace {

// The bytes are given in stored order, the exponent byte first and the sign bit in the last. There
// may be at most six, since nothing here stops a longer list from running past the value.
Real6 R(std::initializer_list<int> bytes) {
  Real6 value;
  int i = 0;
  for (int b : bytes) value.bytes[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(b);
  return value;
}

// ---- count conversions ----

struct CountAsReal {
  std::int16_t count;
  Real6 stored;
};

// The exponent byte is 129 plus the power of two, and the fraction fills the last byte downward
// from the bit below the sign. So 12, which is 1.5 times 2^3, has 0x84 first and 0x40 last. The
// two ends of the 16-bit range show that no count loses a bit.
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
  for (const CountAsReal& c : cases) EXPECT_EQ(CountToReal6(c.count), c.stored) << c.count;
}

struct RealAsCount {
  Extended stored;
  std::int16_t count;
};

// Rounding comes first, then the cut to 16 bits: 2.5 goes to 2 and 3.5 to 4, while 65538 is 65536
// + 2 and leaves 2. 32768 turns into -32768 because its top kept bit becomes the sign.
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
  // The first three lie just past the range. 4294967295 / 2 is 2147483647.5, a tie that rounds to
  // the even 2147483648 and so falls outside, though its whole part would fit.
  for (Extended stored : {Extended(2147483648LL), Scaled(4294967295LL, -1), Extended(-2147483649LL),
                          Scaled(1, 100), Scaled(-1, 126)}) {
    RunResult run = RunWithConsole("", [&] {
      // The site 7, 9 differs from the one given to ToReal6, so the address in the message proves
      // that the conversion back to a count is what stopped.
      CountFromReal6(TestRt(), ToReal6(TestRt(), stored, kTestSite), {7, 9});
    });
    EXPECT_EQ(run.exitStatus, 207) << stored;
    EXPECT_EQ(run.output, "Runtime error 207 at 0007:0009.\r\n");
  }
}

// ---- store and restore ----

TEST_F(ShapeFileTest, StoreLaysOutTheSlotsAndPrintsTheCountsWithoutALineEnd) {
  RunResult run = Store(12, 3, PathOf("s"));
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, "N= 12  NN= 3");
  std::string image = ReadBack("s");
  ASSERT_EQ(image.size(), 1536u);
  const std::string zero(6, '\0');
  // Slots are six bytes each and numbered from 1: data X in 1 to 60, data Y in 61 to 120,
  // enhancement X in 121 to 180, enhancement Y in 181 to 240. The counts follow in 241 and 242.
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(Slot(image, i), i <= 12 ? Bytes(dataX[i]) : zero) << i;
    EXPECT_EQ(Slot(image, 60 + i), i <= 12 ? Bytes(dataY[i]) : zero) << i;
    EXPECT_EQ(Slot(image, 120 + i), i <= 3 ? Bytes(enhX[i]) : zero) << i;
    EXPECT_EQ(Slot(image, 180 + i), i <= 3 ? Bytes(enhY[i]) : zero) << i;
  }
  EXPECT_EQ(Slot(image, 241), Bytes(R({0x84, 0, 0, 0, 0, 0x40})));
  EXPECT_EQ(Slot(image, 242), Bytes(R({0x82, 0, 0, 0, 0, 0x40})));
  // The 242 slots end at byte 242 * 6 = 1452, and the remaining 84 bytes fill the image up to 1536
  // with zeros.
  EXPECT_EQ(image.substr(1452), std::string(84, '\0'));
}

struct Counts {
  std::int16_t nData, nEnh;
};

// The slots beyond each count stay zero.
TEST_F(ShapeFileTest, EachCountFillsItsOwnSlots) {
  // Unequal pairs show that neither count governs the other's columns; 60 and 60 leaves no unused
  // entry, so a column running into its neighbour would show.
  const Counts cases[] = {{12, 3}, {5, 0}, {0, 4}, {0, 0}, {60, 60}};
  for (const Counts& c : cases) {
    Store(c.nData, c.nEnh, PathOf("p"));
    const std::string image = ReadBack("p");
    ASSERT_EQ(image.size(), 1536u);
    const std::string zero(6, '\0');
    for (int i = 1; i <= 60; ++i) {
      EXPECT_EQ(Slot(image, i), i <= c.nData ? Bytes(dataX[i]) : zero) << i;
      EXPECT_EQ(Slot(image, 60 + i), i <= c.nData ? Bytes(dataY[i]) : zero) << i;
      EXPECT_EQ(Slot(image, 120 + i), i <= c.nEnh ? Bytes(enhX[i]) : zero) << i;
      EXPECT_EQ(Slot(image, 180 + i), i <= c.nEnh ? Bytes(enhY[i]) : zero) << i;
    }
    EXPECT_EQ(Slot(image, 241), Bytes(CountToReal6(c.nData)));
    EXPECT_EQ(Slot(image, 242), Bytes(CountToReal6(c.nEnh)));
    Restore(PathOf("p"));
    EXPECT_EQ(nData, c.nData);
    EXPECT_EQ(nEnh, c.nEnh);
  }
}

// A real zero is six zero bytes, so even the two count slots add nothing to an empty image.
TEST_F(ShapeFileTest, EmptyCountsStoreZeroBytesOnly) {
  EXPECT_EQ(Store(0, 0, PathOf("e")).output, "N= 0  NN= 0");
  EXPECT_EQ(ReadBack("e"), std::string(1536, '\0'));
}

TEST_F(ShapeFileTest, StoreTruncatesAnExistingFile) {
  // The old file is longer than an image, so bytes left from it would show as a size above 1536.
  Lay("t", std::string(4000, 'x'));
  Store(1, 0, PathOf("t"));
  EXPECT_EQ(ReadBack("t").size(), 1536u);
}

TEST_F(ShapeFileTest, RestoreGivesBackWhatWasStored) {
  Store(12, 3, PathOf("r"));
  // Nonzero values go in first, so that the zeros expected beyond the counts must come from the
  // restore itself.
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
}

struct StoredCounts {
  const char* what;
  Extended nData, nEnh;
  std::int16_t restoredData, restoredEnh;
};

TEST_F(ShapeFileTest, RestoredCountsAreRoundedAndLimitedTo0To60) {
  // The limit is applied after rounding and after the cut to 16 bits: 65543 comes back as 7, not
  // 60. 60.4 rounds down to 60, and 59.5 is a tie that goes to the even 60.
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
      // Entry i of the laid image holds the value i, so a column shifted by one slot would fail
      // here. The bound is the restored count, already checked above.
      EXPECT_EQ(backX[i], i <= nData ? CountToReal6(static_cast<std::int16_t>(i)) : Real6{})
          << c.what << i;
      EXPECT_EQ(backEnhY[i], i <= nEnh ? CountToReal6(static_cast<std::int16_t>(i)) : Real6{})
          << c.what << i;
    }
  }
}

// The data count 1 is in range, so the stop belongs to the enhancement count. The address is in
// hexadecimal: 000A is step 10.
TEST_F(ShapeFileTest, AStoredCountOutside32BitsStopsTheRestoreWith207) {
  Lay("h", ImageWithCounts(1, 3000000000LL));
  RunResult run = Restore(PathOf("h"));
  EXPECT_EQ(run.exitStatus, 207);
  EXPECT_EQ(run.output, "Runtime error 207 at 0007:000A.\r\n");
}

TEST_F(ShapeFileTest, AShortFileReadsAsIfZerosFollowed) {
  // The enhancement count 5 is 83 00 00 00 00 20: cut after its third byte it reads as 4.
  const struct {
    // Slot 242 takes bytes 1446 to 1451. A cut at 1446 loses it whole and gives 0, at 1449 its
    // exponent byte survives, and at 1452 nothing of it is lost.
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
  // The 100 bytes kept hold data X entries, but the counts lie beyond the cut and read as 0, so
  // even the first entry, present in the file, comes back as zero.
  Lay("tiny", ImageWithCounts(5, 4).substr(0, 100));
  RunResult run = Restore(PathOf("tiny"));
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(nData, 0);
  EXPECT_EQ(nEnh, 0);
  EXPECT_EQ(backX[1], Real6{});
}

// The limited counts decide everything written: with -3 taken as 0 no data entry is stored, and
// with 75 taken as 60 the last enhancement entry still lands in slot 240.
TEST_F(ShapeFileTest, StoredCountsAreLimitedTo0To60AndShownSo) {
  RunResult run = Store(-3, 75, PathOf("l"));
  EXPECT_EQ(run.output, "N= 0  NN= 60");
  std::string image = ReadBack("l");
  EXPECT_EQ(Slot(image, 241), std::string(6, '\0'));
  EXPECT_EQ(Slot(image, 242), Bytes(CountToReal6(60)));
  EXPECT_EQ(Slot(image, 1), std::string(6, '\0'));
  EXPECT_EQ(Slot(image, 240), Bytes(enhY[60]));
}

TEST_F(ShapeFileTest, AnEmptyNameStoresOnTheStandardOutputBehindEarlierText) {
  RunResult run = RunWithConsole("", [&] {
    PutText(TestRt().out, "before ");
    CheckIo(TestRt(), kTestSite);
    StoreShape(TestRt(), TestFiles(), Source(NameText()), 2, 1);
  });
  // Seven characters of earlier text, the image, then the eleven of the counts message. All share
  // one output, so their order shows that the store neither overtakes nor drops what was put
  // before it.
  ASSERT_EQ(run.output.size(), 7u + 1536u + 11u);
  EXPECT_EQ(run.output.substr(0, 7), "before ");
  EXPECT_EQ(run.output.substr(7, 6), Bytes(dataX[1]));
  EXPECT_EQ(run.output.substr(7 + 1440, 6), Bytes(CountToReal6(2)));
  EXPECT_EQ(run.output.substr(7 + 1536), "N= 2  NN= 1");
}

TEST_F(ShapeFileTest, AnEmptyNameRestoresFromTheStandardInput) {
  // The letter line is read as text first, then the image follows on the same input.
  std::string input = "X\r\n" + ImageWithCounts(4, 2) + "Z\r\n";
  char after = 0;
  RunResult run = RunWithConsole(input, [&] {
    TextChannel& in = TestRt().in;
    GetChar(in);
    // The line end must be consumed here, or its bytes would be taken as the start of the image
    // and shift all its slots.
    SkipLine(in);
    RestoreShape(TestRt(), TestFiles(), Target(NameText()));
    // Getting Z next shows that the restore took exactly 1536 bytes and left the following line
    // for the text reader.
    after = GetChar(in);
  });
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(nData, 4);
  EXPECT_EQ(nEnh, 2);
  EXPECT_EQ(backY[4], CountToReal6(4));
  EXPECT_EQ(after, 'Z');
}

TEST_F(ShapeFileTest, ARestoreClearsTheColumnsEvenWhenTheFileIsMissing) {
  // The columns start as ones, so finding zeros after the failed opening shows that the clearing
  // comes before it. The counts are set later: -7, which no restore can yield, is still there.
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
  // The refusal came at the opening, before anything was overwritten: the count is still 3, and
  // the folder holds no second file.
  EXPECT_EQ(ReadBack("ro").substr(1440, 6), Bytes(CountToReal6(3)));
  EXPECT_EQ(Entries(), std::vector<std::string>{"ro"});
}

struct FailingName {
  const char* what;
  const char* name;  // in the test folder
  bool store;
  int code;
  const char* finalLine;
};

// Step 1 is the opening for a store and step 6 the opening for a restore, so the same code appears
// with a different address for the two directions.
TEST_F(ShapeFileTest, FailuresStopWithTheProgramsCodes) {
  fs::create_directories(dir_ / "folder");
  const FailingName cases[] = {
      {"store over a folder", "folder", true, 5, "Runtime error 005 at 0007:0001.\r\n"},
      {"restore a folder", "folder", false, 5, "Runtime error 005 at 0007:0006.\r\n"},
      {"store in a missing folder", "nowhere/s", true, 3, "Runtime error 003 at 0007:0001.\r\n"},
      {"restore from a missing folder", "nowhere/s", false, 3,
       "Runtime error 003 at 0007:0006.\r\n"},
  };
  for (const FailingName& c : cases) {
    NameText name = PathOf(c.name);
    RunResult run = c.store ? Store(1, 1, name) : Restore(name);
    EXPECT_EQ(run.exitStatus, c.code) << c.what;
    EXPECT_EQ(run.output, c.finalLine) << c.what;
  }
}

// Mended: a name that lost its end at 255 characters, or that holds a NUL character (where the
// system's names end), names another file than the one given; it is never opened, though that
// other file is there, and the store or restore fails with 3 at its opening.
TEST_F(ShapeFileTest, ANameThatDoesNotFitIsNeverOpened) {
  // Joining an empty name leaves the separator at the end, so the length measured below is the
  // full prefix of the name.
  const std::string folder = (dir_ / "").string();
  // This also keeps the unsigned subtraction below from wrapping, and leaves at least 56 letters
  // for the file name.
  ASSERT_LT(folder.size(), 200u);
  const std::string kept(255 - folder.size(), 'k');  // what a cut at 255 keeps of the name
  const std::string image = ImageWithCounts(2, 1);
  // Both files that a shortened name would reach are put in place, so a wrong opening would
  // succeed and be noticed instead of failing for want of a file.
  Lay(kept, image);
  Lay("k", image);
  // The second name is built with its length, 6, because a plain string literal would end at the
  // NUL and the case would test nothing.
  const NameText names[] = {NameText(folder + kept + "/more"),
                            NameText(std::string_view(folder + std::string("k\0more", 6)))};
  for (const NameText& name : names) {
    RunResult run = Store(1, 1, name);
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.output, "Runtime error 003 at 0007:0001.\r\n");
    run = Restore(name);
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.output, "Runtime error 003 at 0007:0006.\r\n");
    EXPECT_EQ(nData, -7);  // nothing read
  }
  EXPECT_EQ(ReadBack(kept), image);
  EXPECT_EQ(ReadBack("k"), image);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"k", kept}));
  // This name is exactly 255 characters long, the longest that fits.
  EXPECT_FALSE(Store(1, 1, PathOf(kept)).ended);  // the name in full is stored as ever
}

TEST_F(ShapeFileTest, AFullDiskStopsTheStoreWith101AndAnArmedReportFramesIt) {
  const FullDiskDevice full = FindFullDiskDevice(dir_);
  if (full.path.empty()) GTEST_SKIP() << full.whyNot;
  // The address ends in 2, not 1: the device opens normally and the failure comes with the
  // writing.
  RunResult run = Store(1, 1, NameText(full.path));
  EXPECT_EQ(run.exitStatus, 101);
  EXPECT_EQ(run.output, "Runtime error 101 at 0007:0002.\r\n");
  run = RunWithConsole("", [&] {
    // The report is armed inside the run that fails. It writes the address without leading zeros,
    // 7:2, and is searched for as a part of the output because other text may surround it.
    ArmFailureReport(TestRt());
    StoreShape(TestRt(), TestFiles(), Source(NameText(full.path)), 1, 1);
  });
  EXPECT_EQ(run.exitStatus, 101);
  EXPECT_NE(run.output.find("Address = 7:2\r\nCode    = 101\r\n"), std::string::npos) << run.output;
}

}  // namespace
