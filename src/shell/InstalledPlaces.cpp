#include "shell/InstalledPlaces.h"

#include <cstring>
#include <string_view>

#include "platform/ProgramLocation.h"

// Set for this file by the build: each folder under the installation prefix, and as it is
// reached from the installed program's folder.
#ifndef VORDIX_SAMPLES_IN_PREFIX
#define VORDIX_SAMPLES_IN_PREFIX "share/vordix/test"
#endif
#ifndef VORDIX_SAMPLES_FROM_PROGRAM
#define VORDIX_SAMPLES_FROM_PROGRAM "../share/vordix/test"
#endif
#ifndef VORDIX_MANUAL_IN_PREFIX
#define VORDIX_MANUAL_IN_PREFIX "share/doc/vordix"
#endif
#ifndef VORDIX_MANUAL_FROM_PROGRAM
#define VORDIX_MANUAL_FROM_PROGRAM "../share/doc/vordix"
#endif

namespace {

// folder joined with relative into out, each leading "../" of relative taking away the last
// folder of folder; false when it does not fit.
bool Join(std::string_view folder, std::string_view relative, char (&out)[kMaxInstalledPath]) {
  while (relative.starts_with("../")) {
    std::size_t slash = folder.find_last_of('/');
    folder = folder.substr(0, slash == std::string_view::npos ? 0 : slash);
    relative.remove_prefix(3);
  }
  if (folder.size() + 1 + relative.size() >= sizeof out) return false;
  std::memcpy(out, folder.data(), folder.size());
  out[folder.size()] = '/';
  std::memcpy(out + folder.size() + 1, relative.data(), relative.size());
  out[folder.size() + 1 + relative.size()] = '\0';
  return true;
}

// The first of the two places that is a folder, else the installed one.
InstalledPlace Find(std::string_view beside, std::string_view installed) {
  InstalledPlace place;
  char folder[kMaxInstalledPath];
  if (!FindProgramFolder(folder, sizeof folder)) return place;
  std::string_view own = folder;
  if (own == "/") own = "";
  if (Join(own, beside, place.path) && IsFolder(place.path)) {
    place.found = true;
    return place;
  }
  if (!Join(own, installed, place.path)) {
    place.path[0] = '\0';
    return place;
  }
  place.found = IsFolder(place.path);
  return place;
}

}  // namespace

InstalledPlace FindSamples() {
  return Find(VORDIX_SAMPLES_IN_PREFIX, VORDIX_SAMPLES_FROM_PROGRAM);
}

InstalledPlace FindManual() {
  return Find(VORDIX_MANUAL_IN_PREFIX, VORDIX_MANUAL_FROM_PROGRAM);
}
