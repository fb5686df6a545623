// When output reaches its device: a console gets each statement at the statement's end, a file
// or pipe gets large blocks.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "support/MemoryConsole.h"

namespace {

// Counts the blocks it is handed and keeps their bytes; the flag given at construction decides
// whether the channel takes it for a console.
class CountingDevice final : public ByteStream {
 public:
  explicit CountingDevice(bool console) : console_(console) {}
  int Read(std::uint8_t*, int) override { return 0; }
  int Write(const std::uint8_t* bytes, int size) override {
    ++writes;
    text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    return size;
  }
  bool IsConsoleDevice() const override { return console_; }

  int writes = 0;
  std::string text;

 private:
  bool console_;
};

struct Device {
  bool console;
  int writesFor300Statements;
};

class OutputSent : public testing::TestWithParam<Device> {};

TEST_P(OutputSent, PerStatementOnAConsoleInBlocksElsewhere) {
  CountingDevice device(GetParam().console);
  // -1 is neither of the expected numbers, so a reading that never happened would fail the test.
  int writesSeenAtStatement100 = -1;
  RunResult run = RunWithConsole("", [&] {
    // Takes the place of the memory console's output, so the text is checked in device and not in
    // run.output.
    TestRt().out.Bind(&device, ChannelMode::kOutput);
    for (int i = 1; i <= 300; ++i) {
      PutText(TestRt().out, "N=");
      PutInteger(TestRt().out, i, 3);
      PutLineEnd(TestRt().out);
      CheckIo(TestRt(), {1, 1});
      // By now 700 bytes are written: a console has had 100 blocks, a file or pipe none.
      if (i == 100) writesSeenAtStatement100 = device.writes;
    }
    Halt(TestRt(), 0);
  });
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(device.writes, GetParam().writesFor300Statements);
  EXPECT_EQ(writesSeenAtStatement100, GetParam().console ? 100 : 0);
  // A line is "N=", a number in 3 places and "\r\n", 7 bytes; the 2100 bytes of 300 lines reach a
  // file as one block.
  EXPECT_EQ(device.text.size(), 300u * 7);
  EXPECT_EQ(device.text.substr(0, 14), "N=  1\r\nN=  2\r\n");
}

INSTANTIATE_TEST_SUITE_P(Devices, OutputSent,
                         testing::Values(Device{true, 300},   // a terminal
                                         Device{false, 1}));  // a file or pipe: at the end

}  // namespace
