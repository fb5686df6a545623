#pragma once
// The operating system's files behind the FileSystem interface: file descriptors, whole-file
// replacement by a file beside the old one and a rename, and the directory search.

#include "platform/PooledFileSystem.h"
#include "platform/posix/DirectorySearch.h"
#include "platform/posix/FileReplacement.h"
#include "platform/posix/FileStream.h"

class PlatformFileSystem : public PooledFileSystem<FileStream, FileReplacement, DirectorySearch> {};
