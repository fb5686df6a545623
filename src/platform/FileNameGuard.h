#pragma once
// A check every file open asks first. The program allows every name; the fuzz targets keep
// the files a run opens inside their scratch folder with it.

using FileNameGuard = bool (*)(const char* name);

void SetFileNameGuard(FileNameGuard guard);
// True when no guard is set or the guard allows name.
bool FileNameAllowed(const char* name);
