// The interrupt key of the WebAssembly build: no signal, but a note the page's terminal sets
// when Ctrl-C is typed there (Module.vordixInterruptKey, see web/vordix-pre.js). Under Node
// nobody sets it and Ctrl-C ends Node itself.

#include "platform/InterruptKey.h"

#include <emscripten.h>

// Whether the key has been pressed since the note was last cleared; clears it when take is 1.
EM_JS(int, PageInterruptKey, (int take), {
  var pressed = Module["vordixInterruptKey"] ? 1 : 0;
  if (take) Module["vordixInterruptKey"] = 0;
  return pressed;
});

namespace {

bool watching = false;

}  // namespace

void CatchInterruptKey() {
  PageInterruptKey(1);
  watching = true;
}

bool InterruptKeyPressed() {
  return watching && PageInterruptKey(0) != 0;
}

bool TakeInterruptKey() {
  return watching && PageInterruptKey(1) != 0;
}

void IgnoreInterruptKey() {
  watching = false;
}
