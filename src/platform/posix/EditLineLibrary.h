#pragma once
// The line editor library (libedit), loaded only when the first line is read at a terminal: a
// run whose input is redirected never loads it and pays nothing for it at start-up.

#include <histedit.h>

struct EditLineLibrary {
  EditLine* (*init)(const char* program, FILE* in, FILE* out, FILE* err) = nullptr;
  int (*wset)(EditLine* el, int op, ...) = nullptr;
  int (*wget)(EditLine* el, int op, ...) = nullptr;
  const wchar_t* (*wgets)(EditLine* el, int* count) = nullptr;
  HistoryW* (*historyInit)() = nullptr;
  int (*history)(HistoryW* h, HistEventW* event, int op, ...) = nullptr;
};

// Loads the library into lib; false when it is not installed (the terminal is then read as it
// is). Loading it again finds the library already loaded.
bool LoadEditLineLibrary(EditLineLibrary& lib);

// The client data set on el (EL_CLIENTDATA), for the library's callbacks, which get el alone.
void* EditLineClientData(EditLine* el);
