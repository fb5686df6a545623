#pragma once
// The Windows files behind the FileSystem interface: Win32 handles, whole-file replacement by
// MoveFileExW, and the directory search of FindFirstFileW.

#include "platform/PooledFileSystem.h"
#include "platform/win32/HandleStream.h"
#include "platform/win32/Win32DirectorySearch.h"
#include "platform/win32/Win32FileReplacement.h"

class WindowsFileSystem
    : public PooledFileSystem<HandleStream, Win32FileReplacement, Win32DirectorySearch> {};
