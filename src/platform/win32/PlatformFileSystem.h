#pragma once
// The Windows files behind the FileSystem interface: Win32 handles, whole-file replacement by
// MoveFileExW, and the directory search of FindFirstFileW.

#include "platform/PooledFileSystem.h"
#include "platform/win32/DirectorySearch.h"
#include "platform/win32/FileReplacement.h"
#include "platform/win32/FileStream.h"

class PlatformFileSystem : public PooledFileSystem<FileStream, FileReplacement, DirectorySearch> {};
