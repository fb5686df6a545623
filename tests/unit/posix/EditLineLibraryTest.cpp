// The program's own declarations of libedit (platform/posix/EditLineLibrary.h): the same values
// and layout as the library's header where it is installed, and working against the library
// that is loaded at run time (on every architecture the tests run on).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cwchar>
#include <type_traits>

#include "platform/posix/EditLineLibrary.h"

#ifdef VORDIX_HISTEDIT_CHECK  // where libedit-dev is installed
#include <histedit.h>

static_assert(edit_line::kPrompt == EL_PROMPT && edit_line::kEditor == EL_EDITOR &&
              edit_line::kBind == EL_BIND && edit_line::kHistory == EL_HIST &&
              edit_line::kGetCharacter == EL_GETCFN && edit_line::kClientData == EL_CLIENTDATA &&
              edit_line::kAddFunction == EL_ADDFN && edit_line::kRefresh == EL_REFRESH);
static_assert(edit_line::kRefreshLine == CC_REFRESH && edit_line::kBeep == CC_ERROR);
static_assert(sizeof(edit_line::LineInfo) == sizeof(LineInfoW) &&
              offsetof(edit_line::LineInfo, cursor) == offsetof(LineInfoW, cursor) &&
              offsetof(edit_line::LineInfo, lastchar) == offsetof(LineInfoW, lastchar));
static_assert(edit_line::kHistorySetSize == H_SETSIZE && edit_line::kHistoryEnter == H_ENTER &&
              edit_line::kHistorySetUnique == H_SETUNIQUE);
static_assert(sizeof(edit_line::HistoryEvent) == sizeof(HistEventW) &&
              offsetof(edit_line::HistoryEvent, num) == offsetof(HistEventW, num) &&
              offsetof(edit_line::HistoryEvent, str) == offsetof(HistEventW, str));
static_assert(
    std::is_same_v<decltype(EditLineLibrary::init), decltype(&el_init)> &&
    std::is_same_v<decltype(EditLineLibrary::wgets), decltype(&el_wgets)> &&
    std::is_same_v<decltype(EditLineLibrary::historyInit), decltype(&history_winit)> &&
    std::is_same_v<decltype(EditLineLibrary::completeFileName), decltype(&_el_fn_complete)> &&
    std::is_same_v<decltype(EditLineLibrary::wdeletestr), decltype(&el_deletestr)> &&
    std::is_same_v<decltype(EditLineLibrary::resize), decltype(&el_resize)>);
#endif

namespace {

TEST(EditLineLibrary, TheHistoryTakesItsOperationsAndReportsThroughTheOwnEvent) {
  EditLineLibrary lib;
  if (!LoadEditLineLibrary(lib)) GTEST_SKIP() << "libedit.so.2 is not installed";
  HistoryW* history = lib.historyInit();
  ASSERT_NE(history, nullptr);
  edit_line::HistoryEvent event{-1, nullptr};
  EXPECT_EQ(lib.history(history, &event, edit_line::kHistorySetSize, 2), 0);
  EXPECT_EQ(lib.history(history, &event, edit_line::kHistorySetSize, -1), -1);  // a bad size
  EXPECT_EQ(lib.history(history, &event, edit_line::kHistorySetUnique, 1), 0);
  EXPECT_GE(lib.history(history, &event, edit_line::kHistoryEnter, L"first line"), 0);
  ASSERT_NE(event.str, nullptr);
  EXPECT_EQ(std::wcscmp(event.str, L"first line"), 0);
  // The program keeps its history to the end of the run; the test gives it back.
  void* library = ::dlopen("libedit.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) library = ::dlopen("libedit.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  auto end = reinterpret_cast<void (*)(HistoryW*)>(::dlsym(library, "history_wend"));
  ASSERT_NE(end, nullptr);
  end(history);
  ::dlclose(library);
}

}  // namespace
