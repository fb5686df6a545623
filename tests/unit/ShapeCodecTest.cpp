// The codec against the program itself: the image encoded from points is byte for byte what
// StoreShape writes for them, and the points decoded from an image are what RestoreShape takes.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "files/ShapeCodec.h"
#include "files/ShapeFile.h"
#include "runtime/CheckedReal.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"

namespace {

constexpr FailureSite kTestSite = {99, 1};

std::string ImageBytes(const ShapeImage& image) {
  return std::string(reinterpret_cast<const char*>(image.bytes), ShapeImage::kSize);
}

// The program's own store of the points (on the standard output, an empty name) and its message.
struct Stored {
  std::string image;
  std::string message;
};

Stored StoreWithTheProgram(ShapePoints& points, std::int16_t nData, std::int16_t nEnh) {
  NameText name;  // empty: the standard output
  std::int16_t dataCount = 0, enhCount = 0;
  const Shape shape{1,           points.dataX, points.dataY, points.enhX,
                    points.enhY, dataCount,    enhCount,     name};
  RunResult run =
      RunWithConsole("", [&] { StoreShape(TestRt(), TestFiles(), shape, nData, nEnh); });
  EXPECT_FALSE(run.ended);
  if (run.output.size() < static_cast<std::size_t>(ShapeImage::kSize)) return {};
  return {run.output.substr(0, ShapeImage::kSize), run.output.substr(ShapeImage::kSize)};
}

// The program's own restore of image bytes (from the standard input, an empty name).
ShapePoints RestoreWithTheProgram(const std::string& image) {
  ShapePoints points;
  NameText name;
  std::int16_t dataCount = -1, enhCount = -1;
  const Shape shape{1,           points.dataX, points.dataY, points.enhX,
                    points.enhY, dataCount,    enhCount,     name};
  RunResult run = RunWithConsole(image, [&] { RestoreShape(TestRt(), TestFiles(), shape); });
  EXPECT_FALSE(run.ended);
  points.dataCount = dataCount;
  points.enhCount = enhCount;
  return points;
}

ShapeImage ImageOf(const std::string& bytes) {
  ShapeImage image;
  std::memcpy(image.bytes, bytes.data(), ShapeImage::kSize);
  return image;
}

// Columns of random bytes in every entry: the store copies them as they are, canonical or not.
ShapePoints RandomPoints(std::mt19937& random) {
  ShapePoints points;
  std::uniform_int_distribution<int> byte(0, 255);
  for (CoordColumn* column : {&points.dataX, &points.dataY, &points.enhX, &points.enhY}) {
    for (int i = 1; i <= kColumnCapacity; ++i) {
      for (auto& b : (*column)[i].bytes) b = static_cast<std::uint8_t>(byte(random));
    }
  }
  return points;
}

TEST(ShapeCodec, TheEncodedImageIsWhatTheProgramStores) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> count(-3, 63);
  struct Counts {
    int nData, nEnh;
  };
  std::vector<Counts> cases = {{0, 0}, {1, 0}, {0, 1}, {60, 60}, {60, 0}, {-5, 70}, {61, -1}};
  for (int i = 0; i < 40; ++i) cases.push_back({count(random), count(random)});
  for (const Counts& c : cases) {
    ShapePoints points = RandomPoints(random);
    points.dataCount = c.nData;
    points.enhCount = c.nEnh;
    const Stored stored = StoreWithTheProgram(points, static_cast<std::int16_t>(c.nData),
                                              static_cast<std::int16_t>(c.nEnh));
    ASSERT_EQ(ImageBytes(EncodeShape(points)), stored.image) << c.nData << "/" << c.nEnh;
  }
}

TEST(ShapeCodec, DecodingGivesBackThePointsTheProgramStored) {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> count(0, kColumnCapacity);
  for (int round = 0; round < 30; ++round) {
    ShapePoints points = RandomPoints(random);
    points.dataCount = round == 0 ? 0 : count(random);
    points.enhCount = round == 0 ? 0 : count(random);
    const Stored stored = StoreWithTheProgram(points, static_cast<std::int16_t>(points.dataCount),
                                              static_cast<std::int16_t>(points.enhCount));
    const DecodedShape decoded = DecodeShape(ImageOf(stored.image));
    EXPECT_TRUE(decoded.data.valid);
    EXPECT_TRUE(decoded.enh.valid);
    EXPECT_EQ(decoded.unkeptSlots, 0);
    EXPECT_EQ(ImageBytes(EncodeShape(decoded.points)), stored.image);
    const ShapePoints restored = RestoreWithTheProgram(stored.image);
    EXPECT_EQ(decoded.points.dataCount, restored.dataCount);
    EXPECT_EQ(decoded.points.enhCount, restored.enhCount);
    for (int i = 1; i <= kColumnCapacity; ++i) {
      EXPECT_EQ(decoded.points.dataX[i], restored.dataX[i]) << i;
      EXPECT_EQ(decoded.points.enhY[i], restored.enhY[i]) << i;
    }
  }
}

struct CountSlotCase {
  Extended stored;
  int count;  // what the program restores
  bool valid;
};

TEST(ShapeCodec, CountSlotsReadAsTheProgramRestoresThem) {
  const CountSlotCase cases[] = {
      {0, 0, true},
      {60, 60, true},
      {12, 12, true},
      {61, 60, false},
      {-1, 0, false},
      {Scaled(5, -1), 2, false},
      {Scaled(7, -1), 4, false},
      {Extended(597) / 10, 60, false},
      {65538, 2, false},
      {65536 + 70, 60, false},
      {-65536 + 5, 5, false},
  };
  for (const CountSlotCase& c : cases) {
    ShapeImage image;
    RunResult run = RunWithConsole("", [&] {
      image.Put(ShapeImage::kDataCountSlot, ToReal6(TestRt(), c.stored, kTestSite));
      image.Put(ShapeImage::kEnhCountSlot, CountToReal6(1));
    });
    ASSERT_FALSE(run.ended);
    const DecodedShape decoded = DecodeShape(image);
    EXPECT_EQ(decoded.data.value, ToExtended(image.Get(ShapeImage::kDataCountSlot)));
    EXPECT_EQ(decoded.data.count, c.count) << c.stored;
    EXPECT_EQ(decoded.data.valid, c.valid) << c.stored;
    EXPECT_EQ(decoded.unkeptSlots, c.valid ? 0 : 1) << c.stored;
    EXPECT_EQ(RestoreWithTheProgram(ImageBytes(image)).dataCount, c.count);
    EXPECT_EQ(decoded.enh.count, 1);
  }
  // Beyond the 32-bit range the program's restore stops; the decoded count keeps to 0 to 60.
  for (Extended stored : {Scaled(1, 100), Scaled(-1, 100)}) {
    ShapeImage image;
    RunWithConsole(
        "", [&] { image.Put(ShapeImage::kDataCountSlot, ToReal6(TestRt(), stored, kTestSite)); });
    EXPECT_EQ(DecodeShape(image).data.count, stored > 0 ? 60 : 0);
    EXPECT_FALSE(DecodeShape(image).data.valid);
  }
}

TEST(ShapeCodec, BytesThatNoPointsGiveBackAreCounted) {
  ShapePoints points;
  points.dataCount = 2;
  points.dataX[1] = CountToReal6(7);
  const ShapeImage clean = EncodeShape(points);
  struct Stray {
    int slot;
    int byte;
  };
  const Stray cases[] = {
      {3, 0},    // a data X entry beyond the count
      {63, 5},   // a data Y entry beyond the count
      {121, 1},  // an enhancement entry, none counted
      {250, 0},  // a slot beyond the counts
  };
  for (const Stray& c : cases) {
    ShapeImage image = clean;
    image.bytes[ShapeImage::kSlotSize * (c.slot - 1) + c.byte] = 0x5A;
    EXPECT_EQ(DecodeShape(image).unkeptSlots, 1) << c.slot;
  }
  EXPECT_EQ(DecodeShape(clean).unkeptSlots, 0);
  // A counted entry is taken as its bytes stand, even a 0 (E = 0) not stored as six zeros.
  ShapeImage image = clean;
  image.bytes[ShapeImage::kSlotSize + 3] = 0x5A;
  EXPECT_EQ(DecodeShape(image).unkeptSlots, 0);
  EXPECT_EQ(DecodeShape(image).points.dataX[2], image.Get(2));
}

}  // namespace
