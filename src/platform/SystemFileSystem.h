#pragma once
// The operating system's file system of this build, one for the whole process: the Linux one
// (PlatformFileSystem) or the Windows one, chosen when the program is built.

#include "platform/FileSystem.h"

FileSystem& SystemFileSystem();
