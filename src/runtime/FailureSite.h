#pragma once
// Every place that can stop the program has a fixed (unit, offset) pair of its own, the same in
// every run and every build. A unit is one source file; the offsets are numbered inside it.
// The unit numbers are listed here so that no two files share one.

#include <cstdint>

struct FailureSite {
  std::uint16_t unit;
  std::uint16_t offset;
};

namespace unit {
inline constexpr std::uint16_t kCommandLoop = 1;
inline constexpr std::uint16_t kMenu = 2;
inline constexpr std::uint16_t kHelpScreen = 3;
inline constexpr std::uint16_t kKeyboardEntry = 4;
inline constexpr std::uint16_t kPairEditor = 5;
inline constexpr std::uint16_t kCalibration = 6;
inline constexpr std::uint16_t kShapeFile = 7;
inline constexpr std::uint16_t kTextChannel = 8;
inline constexpr std::uint16_t kTermination = 9;
inline constexpr std::uint16_t kFailureReport = 10;
inline constexpr std::uint16_t kDirectoryListing = 11;
inline constexpr std::uint16_t kRealText = 12;
inline constexpr std::uint16_t kReal6 = 13;
inline constexpr std::uint16_t kSourceText = 14;
inline constexpr std::uint16_t kWriLogicalLines = 15;
inline constexpr std::uint16_t kWriImporter = 16;
inline constexpr std::uint16_t kXypImporter = 17;
inline constexpr std::uint16_t kSvsImporter = 18;
inline constexpr std::uint16_t kRecordLines = 19;
inline constexpr std::uint16_t kRawMultiplier = 20;
inline constexpr std::uint16_t kCorrection = 21;
inline constexpr std::uint16_t kQuestion = 22;
inline constexpr std::uint16_t kTerminalStore = 23;
inline constexpr std::uint16_t kUnstoredWork = 24;
}  // namespace unit
