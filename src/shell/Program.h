#pragma once
// The whole state of one run of the program, in one place: the runtime (I/O status, standard
// channels, termination), the file system it reaches files through, the printer channel, the
// shape workspace and the state the imports keep. The program, the tests and the fuzzers each
// run on a Program of their own and bring it back to the start with the one Reset.

#include "import/ImportState.h"
#include "platform/FileSystem.h"
#include "runtime/Runtime.h"
#include "runtime/TextChannel.h"
#include "workspace/ShapeWorkspace.h"

// What a command that fails on a correctable mistake at a terminal puts back: the workspace and
// the state the imports keep between imports, as they were before the command.
struct CommandUndo {
  ShapeWorkspace workspace;
  LineWindow window;
  RecordCounters recordCounters;
  WriImportState wri;
};

// At a terminal: which shape has changes that no store or restore has matched since (shape-1
// first), so that leaving the run asks first.
struct UnstoredShapes {
  bool changed[2] = {false, false};
};

struct Program {
  explicit Program(FileSystem& fileSystem) : files(&fileSystem) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Runtime rt;
  FileSystem* files;
  TextChannel printer{rt.status};
  ShapeWorkspace workspace;
  ImportState import{rt.status};
  CommandUndo undo;
  UnstoredShapes unstored;

  // Every part back to its start value, the workspace's columns included; open files are let
  // go. The standard channels keep their streams and the process end stays as it is.
  void Reset();
};
