#pragma once
// The operating system's files behind the FileSystem interface: file descriptors, whole-file
// replacement by a file beside the old one and a rename, and the directory search.

#include "platform/ByteStream.h"
#include "platform/DirectorySearch.h"
#include "platform/FileReplacement.h"
#include "platform/PooledFileSystem.h"

class PosixFileSystem : public PooledFileSystem<FdStream, FileReplacement, DirectorySearch> {};
