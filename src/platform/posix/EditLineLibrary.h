#pragma once
// The line editor library (libedit), loaded only when the first line is read at a terminal: a
// run whose input is redirected never loads it and pays nothing for it at start-up. The program
// declares the few functions, operations and types of libedit.so.2 it uses itself, so that it
// builds without the library's header (libedit-dev); the tests check them against the header
// where it is installed.

#include <cstdio>

typedef struct editline EditLine;
typedef struct historyW HistoryW;

namespace edit_line {

// el_wset operations.
inline constexpr int kPrompt = 0;
inline constexpr int kEditor = 2;
inline constexpr int kBind = 4;
inline constexpr int kAddFunction = 9;
inline constexpr int kHistory = 10;
inline constexpr int kGetCharacter = 13;
inline constexpr int kClientData = 14;
inline constexpr int kRefresh = 20;
// history_w operations.
inline constexpr int kHistorySetSize = 1;
inline constexpr int kHistoryEnter = 10;
inline constexpr int kHistorySetUnique = 20;

// What a function bound to a key returns (CC_REFRESH, CC_ERROR).
inline constexpr unsigned char kRefreshLine = 4;
inline constexpr unsigned char kBeep = 6;

// The line being edited (LineInfoW).
struct LineInfo {
  const wchar_t* buffer;
  const wchar_t* cursor;
  const wchar_t* lastchar;
};

// What history_w reports (HistEventW).
struct HistoryEvent {
  int num;
  const wchar_t* str;
};

}  // namespace edit_line

struct EditLineLibrary {
  EditLine* (*init)(const char* program, FILE* in, FILE* out, FILE* err) = nullptr;
  int (*wset)(EditLine* el, int op, ...) = nullptr;
  int (*wget)(EditLine* el, int op, ...) = nullptr;
  const wchar_t* (*wgets)(EditLine* el, int* count) = nullptr;
  HistoryW* (*historyInit)() = nullptr;
  int (*history)(HistoryW* h, edit_line::HistoryEvent* event, int op, ...) = nullptr;
  // Tells the editor the window's size again (it learns it once, at its start); null where the
  // library lacks it.
  void (*resize)(EditLine* el) = nullptr;
  // The library's own file-name completion, and what it needs around it; null where the library
  // lacks them. _el_fn_complete is the one file-name completion for an editor of the program's
  // own that the library's installed header (histedit.h) declares: fn_complete is exported but
  // declared in no installed header, rl_complete works on the readline layer's editor only.
  unsigned char (*completeFileName)(EditLine* el, int ch) = nullptr;
  const edit_line::LineInfo* (*wline)(EditLine* el) = nullptr;
  void (*wdeletestr)(EditLine* el, int count) = nullptr;
};

// Loads the library into lib; false when it is not installed (the terminal is then read as it
// is). Loading it again finds the library already loaded.
bool LoadEditLineLibrary(EditLineLibrary& lib);

// The client data set on el (edit_line::kClientData), for the library's callbacks, which get el
// alone.
void* EditLineClientData(EditLine* el);
