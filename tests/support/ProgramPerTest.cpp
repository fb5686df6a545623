// Every test of a test binary runs on a program bench of its own: made when the test starts, gone
// when it ends, so that no state of one test reaches the next. What runs outside the tests (the
// value generators of parameterised tests, when the tests are listed) has a bench of its own too.

#include <gtest/gtest.h>

#include <memory>

#include "support/MemoryConsole.h"

namespace {

class ProgramPerTest final : public testing::EmptyTestEventListener {
 public:
  ProgramPerTest() { Renew(); }

 private:
  void OnTestStart(const testing::TestInfo&) override { Renew(); }
  void OnTestEnd(const testing::TestInfo&) override { Renew(); }
  void Renew() {
    bench_.reset();  // one bench at a time: the old one goes first
    bench_ = std::make_unique<ProgramBench>();
  }

  std::unique_ptr<ProgramBench> bench_;
};

// Before main: the listener and its first bench are in place before anything asks for them.
[[maybe_unused]] const bool kListening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ProgramPerTest);
  return true;
}();

}  // namespace
