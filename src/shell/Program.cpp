#include "shell/Program.h"

void Program::Reset() {
  rt.Reset();  // first: a channel does nothing while a failure is pending
  if (printer.Mode() != ChannelMode::kClosed) printer.Close();
  import.Reset();
  workspace = ShapeWorkspace{};
  undo = CommandUndo{};
  unstored = UnstoredShapes{};
  rt.Reset();  // what the closes met is no failure of the next run
}
