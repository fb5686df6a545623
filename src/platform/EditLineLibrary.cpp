/*
 * Loads the libedit shared library at run time and fills a table with the functions needed from
 * it, so that the program also starts where the library is absent.
 */
#include "platform/EditLineLibrary.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

bool Load(EditLineLibrary& lib) {
  void* library = ::dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) library = ::dlopen("libedit.so", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  return Find(library, "el_init", lib.init) && Find(library, "el_wset", lib.wset) &&
         Find(library, "el_wgets", lib.wgets) && Find(library, "history_winit", lib.historyInit) &&
         Find(library, "history_w", lib.history);
}

}  // namespace

const EditLineLibrary* LoadEditLineLibrary() {
  // Loading is tried once, at the first call; a failure is remembered too, and a partly filled
  // table is never handed out.
  static EditLineLibrary lib;
  static const bool loaded = Load(lib);
  return loaded ? &lib : nullptr;
}
