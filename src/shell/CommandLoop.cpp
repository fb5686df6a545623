#include "shell/CommandLoop.h"

#include "editing/Calibration.h"
#include "editing/KeyboardEntry.h"
#include "editing/PairEditor.h"
#include "editing/RawMultiplier.h"
#include "files/DirectoryListing.h"
#include "files/ShapeFile.h"
#include "import/SvsImporter.h"
#include "import/WriImporter.h"
#include "import/XypImporter.h"
#include "platform/PrinterDevice.h"
#include "runtime/Correction.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "shell/HelpScreen.h"
#include "shell/Menu.h"
#include "shell/TerminalStore.h"
#include "shell/UnstoredWork.h"
#include "workspace/Shape.h"

namespace {

constexpr FailureSite kPromptSite = {unit::kCommandLoop, 1};
constexpr FailureSite kLetterSite = {unit::kCommandLoop, 2};
constexpr FailureSite kNewShape1Site = {unit::kCommandLoop, 3};
constexpr FailureSite kPrinterCloseSite = {unit::kCommandLoop, 4};
constexpr FailureSite kPrinterOpenSite = {unit::kCommandLoop, 5};
constexpr FailureSite kNewShape2Site = {unit::kCommandLoop, 6};
constexpr FailureSite kShape1AccentsSite = {unit::kCommandLoop, 7};
constexpr FailureSite kShape2AccentsSite = {unit::kCommandLoop, 8};
constexpr FailureSite kHintSite = {unit::kCommandLoop, 9};
constexpr FailureSite kCancelledSite = {unit::kCommandLoop, 10};
constexpr FailureSite kHowToEndSite = {unit::kCommandLoop, 11};

// A line typed at the command prompt of a terminal that is no single letter.
constexpr char kNoLetter = 0;

void ReopenPrinter(Program& p) {
  p.printer.Close();
  CheckIo(p.rt, kPrinterCloseSite);
  p.printer.OpenForOutput(*p.files, kPrinterDevicePath);
  CheckIo(p.rt, kPrinterOpenSite);
}

char ReadCommandLetter(Runtime& rt) {
  PutText(rt.out, "OPTION: ");
  CheckIo(rt, kPromptSite);
  char letter = GetChar(rt.in);
  SkipLine(rt.in);
  CheckIo(rt, kLetterSite);
  return letter;
}

// The command at a terminal: a line of its own, one letter (blanks after it aside). An empty
// line draws the prompt again; a longer one is no command (kNoLetter).
char ReadCommandAtTerminal(Runtime& rt) {
  TextChannel& in = rt.in;
  for (;;) {
    PutText(rt.out, "OPTION: ");
    CheckIo(rt, kPromptSite);
    in.NextLineIs(LineKind::kCommand);
    const char letter = GetChar(in);
    if (letter != kCarriageReturn) {
      while (in.Peek() == ' ') in.Take();
    }
    const bool alone = in.Peek() == kCarriageReturn || in.Peek() == kEndOfInput;
    in.FinishLine();
    CheckIo(rt, kLetterSite);
    if (letter != kCarriageReturn) return alone || letter == kEndOfInput ? letter : kNoLetter;
  }
}

Import ImportOf(Program& p) {
  return ImportOf(p.rt, *p.files, p.import);
}

// ---- the commands on one shape; each letter pair names them for shape-1 and shape-2 ----

void NewShape(Program& p, const Shape& shape) {
  PrintLine(p.rt, shape.number == 1 ? "new shape-1 " : "new shape-2 ",
            shape.number == 1 ? kNewShape1Site : kNewShape2Site);
  AskFileName(p.rt, shape.name);
  EnterPairs(p.rt, p.workspace, shape.Data());
}

void EnterAccents(Program& p, const Shape& shape) {
  PrintLine(p.rt, shape.number == 1 ? "shape-1 accents " : "shape-2 accents ",
            shape.number == 1 ? kShape1AccentsSite : kShape2AccentsSite);
  EnterPairs(p.rt, p.workspace, shape.Enhancements());
}

void CalibrateShape(Program& p, const Shape& shape) {
  Calibrate(p.rt, p.workspace.magFactor, shape);
}

void ImportSvs(Program& p, const Shape& shape) {
  Import im = ImportOf(p);
  ImportSvs(im, shape);
}

void ImportWri(Program& p, const Shape& shape) {
  Import im = ImportOf(p);
  ImportWri(im, shape);
}

void Store(Program& p, const Shape& shape) {
  if (p.rt.correcting) return StoreAtTerminal(p, shape);
  StoreShape(p.rt, *p.files, shape);
}

void Restore(Program& p, const Shape& shape) {
  if (p.rt.correcting) return RestoreAtTerminal(p, shape);
  AskFileName(p.rt, shape.name);
  RestoreShape(p.rt, *p.files, shape);
}

void EditData(Program& p, const Shape& shape) {
  EditPairs(p.rt, shape.Data());
}

void EditEnhancements(Program& p, const Shape& shape) {
  EditPairs(p.rt, shape.Enhancements());
}

struct ShapeCommand {
  char letters[2];  // the letter for shape-1, the letter for shape-2
  void (*run)(Program& p, const Shape& shape);
  bool matchesFile;  // a store or a restore: the shape and its file agree afterwards
};

constexpr ShapeCommand kShapeCommands[] = {
    {{'A', 'B'}, NewShape, false},     {{'C', 'K'}, CalibrateShape, false},
    {{'D', 'E'}, EnterAccents, false}, {{'S', 'T'}, ImportSvs, false},
    {{'V', 'W'}, Store, true},         {{'X', 'Y'}, Restore, true},
    {{'m', 'n'}, EditData, false},     {{'o', 'p'}, EditEnhancements, false},
    {{'v', 'w'}, ImportWri, false},
};

// The letters of the other commands ("Z" ends the run).
constexpr std::string_view kOtherLetters = "?FIMPQRbdijksxZ";

bool IsCommandLetter(char letter) {
  for (const ShapeCommand& command : kShapeCommands) {
    if (command.letters[0] == letter || command.letters[1] == letter) return true;
  }
  return letter != kNoLetter && kOtherLetters.find(letter) != std::string_view::npos;
}

bool RunShapeCommand(Program& p, char letter) {
  for (const ShapeCommand& command : kShapeCommands) {
    for (int number = 1; number <= 2; ++number) {
      if (command.letters[number - 1] != letter) continue;
      const Shape shape = ShapeOf(p.workspace, number);
      command.run(p, shape);
      // At a terminal (where the undo holds the workspace as the command found it).
      if (p.rt.correcting && !command.matchesFile) NoteChanges(p, shape, p.undo.workspace);
      return true;
    }
  }
  return false;
}

// The command's changes are undone: the workspace and the imports' state as before it.
void UndoCommand(Program& p) {
  CommandUndo& undo = p.undo;
  ClearFailure(p.rt);
  // A source text left open by the failed import is let go.
  if (p.import.reader.sourceText.Mode() != ChannelMode::kClosed) p.import.reader.sourceText.Close();
  ClearFailure(p.rt);
  p.workspace = undo.workspace;
  p.import.window = undo.window;
  p.import.recordCounters = undo.recordCounters;
  p.import.wri = undo.wri;
}

void RunCommandCorrecting(Program& p, char letter) {
  CommandUndo& undo = p.undo;
  undo.workspace = p.workspace;
  undo.window = p.import.window;
  undo.recordCounters = p.import.recordCounters;
  undo.wri = p.import.wri;
  try {
    RunCommand(p, letter);
  } catch (const CorrectableFailure& failure) {
    UndoCommand(p);
    // The rest of a line the command was reading (a number that ended before its line end)
    // is passed over, so that the next command letter is read from a fresh line.
    p.rt.in.FinishLine();
    ClearFailure(p.rt);
    try {
      ReportFailedCommand(p.rt, failure);
    } catch (const DialogCancelled&) {
      // The end of input met on that line (Ctrl-D after "1 1x"): the report is out, and the
      // end waits for the prompt, where it asks to end the run.
    }
  } catch (const DialogCancelled&) {
    UndoCommand(p);
    p.rt.in.ResumeAfterEnd();
    PutLineEnd(p.rt.out);  // Ctrl-D and Ctrl-C leave the cursor after the prompt
    PrintLine(p.rt, "cancelled; the shapes are as they were", kCancelledSite);
  }
}

// The command loop at a terminal: every command a line of its own, a hint for a line that is no
// command, and no end of the run (Z, or Ctrl-D at the prompt) that loses unstored work unasked.
// One command of the session; true when the run ends.
bool RunOneCommandAtTerminal(Program& p) {
  char letter = kEndOfInput;
  try {
    letter = ReadCommandAtTerminal(p.rt);
  } catch (const DialogCancelled& cancelled) {
    p.rt.in.ResumeAfterEnd();
    PutLineEnd(p.rt.out);  // Ctrl-D and Ctrl-C leave the cursor after the prompt
    if (cancelled.byInterruptKey) {
      // Ctrl-C drops the line typed, as a shell does, and says how the run ends.
      PrintLine(p.rt, "Z ends the run", kHowToEndSite);
      return false;
    }
  }
  p.workspace.commandLetter = letter;
  if (letter != kEndOfInput && !IsCommandLetter(letter)) {
    PrintLine(p.rt, "not a command: ? shows the commands, Z ends the run", kHintSite);
    return false;
  }
  if (letter != kEndOfInput) RunCommandCorrecting(p, letter);
  // The letter is read again after the command: an answer it stored there counts.
  const char last = p.workspace.commandLetter;
  return (last == 'Z' || last == kEndOfInput) && LeaveConfirmed(p);
}

[[noreturn]] void RunCommandsAtTerminal(Program& p) {
  for (;;) {
    try {
      if (RunOneCommandAtTerminal(p)) break;
    } catch (const DialogCancelled&) {
      // Ctrl-C again while a line about the last one was going out: nothing more to give up.
      p.rt.in.ResumeAfterEnd();
    }
  }
  Halt(p.rt, 0);
}

}  // namespace

void RunCommand(Program& p, char letter) {
  if (RunShapeCommand(p, letter)) return;
  ShapeWorkspace& w = p.workspace;
  switch (letter) {
    case '?':
      ShowHelp(p.rt, w);
      break;
    case 'F':
      AskFileName(p.rt, w.searchImage);
      break;
    case 'I':
      InitWorkspace(w);
      ForgetChanges(p);
      ShowMenu(p.rt, w);
      break;
    case 'M':
      ShowMenu(p.rt, w);
      break;
    case 'P':
    case 'Q':
      ReopenPrinter(p);
      break;
    case 'R':
      AskRawMultiplier(p.rt, w.magFactor);
      break;
    case 'b':
      ListDirectory(p.rt, *p.files, "*.");
      break;
    case 'd':
      ListDirectory(p.rt, *p.files, "*.*");
      break;
    case 'i':
      ListDirectory(p.rt, *p.files, w.searchImage);
      break;
    case 'j':
      ListDirectory(p.rt, *p.files, "*.xyp");
      break;
    case 'k':
      ListDirectory(p.rt, *p.files, "*.wri");
      break;
    case 's':
      ListDirectory(p.rt, *p.files, "*.svs");
      break;
    case 'x': {
      // The .xyp import fills shape-1 but names its shape files itself.
      Import im = ImportOf(p);
      ImportXyp(im, Renamed(ShapeOf(w, 1), w.recordFileName));
      break;
    }
    default:
      break;  // not a command: nothing happens
  }
}

namespace {

// The start-up and the command loop itself.
[[noreturn]] void RunStartAndCommands(Program& p) {
  // The printer opens without a check of its own: a failure would stay pending in the I/O
  // status and stop the program at the check after the first line of the menu.
  p.printer.OpenForOutput(*p.files, kPrinterDevicePath);
  InitWorkspace(p.workspace);
  ShowMenu(p.rt, p.workspace);
  if (p.rt.correcting) RunCommandsAtTerminal(p);
  for (;;) {
    p.workspace.commandLetter = ReadCommandLetter(p.rt);
    // The end of input read as the letter ends the run as "Z" does.
    if (p.workspace.commandLetter == kEndOfInput) break;
    RunCommand(p, p.workspace.commandLetter);
    // The letter is read again after the command: an answer it stored there counts.
    if (p.workspace.commandLetter == 'Z') break;
  }
  Halt(p.rt, 0);
}

}  // namespace

void RunProgram(Program& p) {
  try {
    RunStartAndCommands(p);
  } catch (const CorrectableFailure& failure) {
    // Met outside every command (at start-up): there is nothing to ask again.
    p.rt.correcting = false;
    RunError(p.rt, failure.code, failure.site);
  } catch (const DialogCancelled&) {
    // The interrupt key at start-up: no dialog to give up, the run halts as without a terminal.
    p.rt.correcting = false;
    p.rt.interruptKeyAction = nullptr;
    Halt(p.rt, kInterruptKeyCode);
  }
}
