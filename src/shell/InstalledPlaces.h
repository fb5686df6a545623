#pragma once
// The folders of the samples and of the manual, found from where the running program stands:
// in the folder beside it (the build tree, the Windows folder), else in the installation prefix
// above its bin folder (/usr/share/vordix/test for /usr/bin/vordix).

inline constexpr int kMaxInstalledPath = 4096;

struct InstalledPlace {
  char path[kMaxInstalledPath] = {};  // empty when the program's own folder cannot be found
  bool found = false;                 // path is an existing folder
};

// The samples that the help screen places in "the test directory".
InstalledPlace FindSamples();
// The manual's Markdown pages.
InstalledPlace FindManual();
