/*
 * Opens libedit at run time and looks its functions up by name into the caller's table; a
 * callback's client data is fetched through the same lookup.
 */
#include "platform/posix/EditLineLibrary.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

void* Open(int mode) {
  void* library = ::dlopen("libedit.so.2", mode);
  // The plain name is tried only where the versioned one cannot be opened.
  return library != nullptr ? library : ::dlopen("libedit.so", mode);
}

}  // namespace

bool LoadEditLineLibrary(EditLineLibrary& lib) {
  void* library = Open(RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  // Completion needs all three functions, so one missing clears completeFileName; the load can
  // still succeed without it.
  if (!Find(library, "_el_fn_complete", lib.completeFileName) ||
      !Find(library, "el_wline", lib.wline) || !Find(library, "el_deletestr", lib.wdeletestr))
    lib.completeFileName = nullptr;
  Find(library, "el_resize", lib.resize);
  return Find(library, "el_init", lib.init) && Find(library, "el_wset", lib.wset) &&
         Find(library, "el_wget", lib.wget) && Find(library, "el_wgets", lib.wgets) &&
         Find(library, "history_winit", lib.historyInit) && Find(library, "history_w", lib.history);
}

void* EditLineClientData(EditLine* el) {
  // The library is loaded (a callback runs inside it): this finds it without loading anything.
  void* library = Open(RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  // A handle found with RTLD_NOLOAD still counts as a reference, so the dlclose below gives back
  // just this one and the library stays loaded.
  if (library == nullptr) return nullptr;
  int (*get)(EditLine*, int, ...) = nullptr;
  void* data = nullptr;
  if (Find(library, "el_wget", get)) get(el, edit_line::kClientData, &data);
  ::dlclose(library);
  return data;
}
