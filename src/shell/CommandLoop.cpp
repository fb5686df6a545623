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
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "shell/HelpScreen.h"
#include "shell/Menu.h"
#include "workspace/ShapeWorkspace.h"

namespace {

TextChannel printerChannel;

constexpr FailureSite kPromptSite = {unit::kCommandLoop, 1};
constexpr FailureSite kLetterSite = {unit::kCommandLoop, 2};
constexpr FailureSite kNewShape1Site = {unit::kCommandLoop, 3};
constexpr FailureSite kPrinterCloseSite = {unit::kCommandLoop, 4};
constexpr FailureSite kPrinterOpenSite = {unit::kCommandLoop, 5};
constexpr FailureSite kNewShape2Site = {unit::kCommandLoop, 6};
constexpr FailureSite kShape1AccentsSite = {unit::kCommandLoop, 7};
constexpr FailureSite kShape2AccentsSite = {unit::kCommandLoop, 8};

void ReopenPrinter() {
  printerChannel.Close();
  CheckIo(kPrinterCloseSite);
  printerChannel.OpenForOutput(kPrinterDevicePath);
  CheckIo(kPrinterOpenSite);
}

char ReadCommandLetter() {
  TextChannel& out = StandardOutput();
  TextChannel& in = StandardInput();
  PutText(out, "OPTION: ");
  CheckIo(kPromptSite);
  char letter = GetChar(in);
  SkipLine(in);
  CheckIo(kLetterSite);
  return letter;
}

}  // namespace

void RunCommand(char letter) {
  ShapeWorkspace& w = workspace;
  switch (letter) {
    case '?':
      ShowHelp();
      break;
    case 'A':
      PrintLine("new shape-1 ", kNewShape1Site);
      AskFileName(w.shape1Name);
      EnterPairs(w.dataCount, w.shape1DataX, w.shape1DataY);
      break;
    case 'B':
      PrintLine("new shape-2 ", kNewShape2Site);
      AskFileName(w.shape2Name);
      EnterPairs(w.dataCount, w.shape2DataX, w.shape2DataY);
      break;
    case 'C':
      Calibrate(w.magFactor, w.shape1EnhCount, w.shape1DataX, w.shape1DataY, w.shape1EnhX,
                w.shape1EnhY, 1);
      break;
    case 'D':
      PrintLine("shape-1 accents ", kShape1AccentsSite);
      EnterPairs(w.shape1EnhCount, w.shape1EnhX, w.shape1EnhY);
      break;
    case 'E':
      PrintLine("shape-2 accents ", kShape2AccentsSite);
      EnterPairs(w.shape2EnhCount, w.shape2EnhX, w.shape2EnhY);
      break;
    case 'F':
      AskFileName(w.searchImage);
      break;
    case 'I':
      InitWorkspace();
      ShowMenu();
      break;
    case 'K':
      Calibrate(w.magFactor, w.shape2EnhCount, w.shape2DataX, w.shape2DataY, w.shape2EnhX,
                w.shape2EnhY, 2);
      break;
    case 'M':
      ShowMenu();
      break;
    case 'P':
    case 'Q':
      ReopenPrinter();
      break;
    case 'R':
      AskRawMultiplier(w.magFactor);
      break;
    case 'S':
      SvsImporter(w.shape1DataX, w.shape1DataY, w.shape1EnhX, w.shape1EnhY, w.dataCount,
                  w.shape1EnhCount, w.shape1Name);
      break;
    case 'T':
      SvsImporter(w.shape2DataX, w.shape2DataY, w.shape2EnhX, w.shape2EnhY, w.dataCount,
                  w.shape2EnhCount, w.shape2Name);
      break;
    case 'V':
      StoreShape(w.shape1DataX, w.shape1DataY, w.shape1EnhX, w.shape1EnhY, w.dataCount,
                 w.shape1EnhCount, w.shape1Name);
      break;
    case 'W':
      StoreShape(w.shape2DataX, w.shape2DataY, w.shape2EnhX, w.shape2EnhY, w.dataCount,
                 w.shape2EnhCount, w.shape2Name);
      break;
    case 'X':
      AskFileName(w.shape1Name);
      RestoreShape(w.shape1DataX, w.shape1DataY, w.shape1EnhX, w.shape1EnhY, w.dataCount,
                   w.shape1EnhCount, w.shape1Name);
      break;
    case 'Y':
      AskFileName(w.shape2Name);
      RestoreShape(w.shape2DataX, w.shape2DataY, w.shape2EnhX, w.shape2EnhY, w.dataCount,
                   w.shape2EnhCount, w.shape2Name);
      break;
    case 'b':
      ListDirectory("*.");
      break;
    case 'd':
      ListDirectory("*.*");
      break;
    case 'i':
      ListDirectory(w.searchImage);
      break;
    case 'j':
      ListDirectory("*.xyp");
      break;
    case 'k':
      ListDirectory("*.wri");
      break;
    case 'm':
      EditPairs(w.dataCount, w.shape1DataX, w.shape1DataY);
      break;
    case 'n':
      EditPairs(w.dataCount, w.shape2DataX, w.shape2DataY);
      break;
    case 'o':
      EditPairs(w.shape1EnhCount, w.shape1EnhX, w.shape1EnhY);
      break;
    case 'p':
      EditPairs(w.shape2EnhCount, w.shape2EnhX, w.shape2EnhY);
      break;
    case 's':
      ListDirectory("*.svs");
      break;
    case 'v':
      WriImporter(w.shape1DataX, w.shape1DataY, w.shape1EnhX, w.shape1EnhY, w.dataCount,
                  w.shape1EnhCount, w.shape1Name);
      break;
    case 'w':
      WriImporter(w.shape2DataX, w.shape2DataY, w.shape2EnhX, w.shape2EnhY, w.dataCount,
                  w.shape2EnhCount, w.shape2Name);
      break;
    case 'x':
      XypImporter(w.shape1DataX, w.shape1DataY, w.shape1EnhX, w.shape1EnhY, w.dataCount,
                  w.shape1EnhCount, w.recordFileName);
      break;
    default:
      break;  // not a command: nothing happens
  }
}

void RunProgram() {
  // The printer opens without a check of its own: a failure would stay pending in ioStatus
  // and stop the program at the check after the first line of the menu.
  printerChannel.OpenForOutput(kPrinterDevicePath);
  InitWorkspace();
  ShowMenu();
  for (;;) {
    workspace.commandLetter = ReadCommandLetter();
    // The end of input read as the letter ends the run as "Z" does.
    if (workspace.commandLetter == kEndOfInput) break;
    RunCommand(workspace.commandLetter);
    // The letter is read again after the command: an answer it stored there counts.
    if (workspace.commandLetter == 'Z') break;
  }
  Halt(0);
}
