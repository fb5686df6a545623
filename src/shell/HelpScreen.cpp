#include "shell/HelpScreen.h"

#include <string_view>

#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "shell/Menu.h"

namespace {

constexpr int kLineCount = 25;

// Code page 437 text; \xBA is the double bar between the columns (always followed by a blank,
// so the escape ends there). Lines 1 and 8 end in blanks of their own.
constexpr std::string_view kLines[kLineCount] = {
    "Planar Geometry Shape Reaping and Editing from Morvane_Works!  ",
    "    Three ways to Reap data from text files into data files.",
    "1) Using a .WRI file.  \xBA  2) Using a .XYP file.    \xBA 3) Using redirection",
    "key    operation       \xBA key     operation         \xBA start VORDIX with:",
    "k  {does a dir *.wri } \xBA j   {does a dir *.xyp  }  \xBA VORDIX <text.in  {where  }",
    "v  {reap a .wri file } \xBA x   {reaps a .xyp file }  \xBA  {text.in is a disc file }",
    "V  {store shape-1    } \xBA     {shapes are stored }  \xBA  {with the keyboard text:}",
    "   {if necessary!    } \xBA     {automatically!    }  \xBA ",
    "-repeat the above for  \xBA                           \xBA A   {first data set}",
    " each additional file. \xBA -consult your manual for  \xBA filename-1",
    "-consult your manual   \xBA  the .xyp file format.    \xBA K",
    " for the formats of a  \xBA -a sample .xyp file is    \xBA n",
    " .wri file.            \xBA  located in the test      \xBA X1  Y1",
    "-a sample .wri file is \xBA  directory.               \xBA .   .  { n X,Y pairs}",
    " located in the test   \xBA                           \xBA Xn  Yn",
    " directory.            \xBA                           \xBA D",
    "                       \xBA                           \xBA K",
    "                       \xBA                           \xBA m",
    "                       \xBA                           \xBA X1  Y1",
    "                       \xBA                           \xBA .   . { m X,Y enhancers}",
    "                       \xBA                           \xBA Xm  Ym",
    "                       \xBA                           \xBA A   {second data set}",
    "                       \xBA  -a sample text.in file   \xBA filename-2",
    "                       \xBA   is located in the test  \xBA {...stack all sets...}",
    "                       \xBA   directory!              \xBA Z    {automatic exit}",
};

// Each line is a statement of its own: line n closes at offset n, the key read after them.
constexpr FailureSite kFirstLineSite = {unit::kHelpScreen, 1};
constexpr FailureSite kKeySite = {unit::kHelpScreen, kLineCount + 1};
constexpr FailureSite kPromptSite = {unit::kHelpScreen, kLineCount + 2};

void WriteHelpLine(Runtime& rt, int n) {
  PrintLine(rt, kLines[n - 1],
            {kFirstLineSite.unit, static_cast<std::uint16_t>(kFirstLineSite.offset + n - 1)});
}

// At a terminal the key is a line of its own: its prompt names it, and all of the line is taken.
void AskForEnter(Runtime& rt, std::string_view prompt) {
  PutText(rt.out, prompt);
  CheckIo(rt, kPromptSite);
  GetChar(rt.in);
  rt.in.FinishLine();
  CheckIo(rt, kKeySite);
}

// At a terminal: pages that leave the window a row for the line above (the command, or the
// prompt answered last) and one for the prompt, then the key.
void ShowHelpAtTerminal(Runtime& rt) {
  int rows = 0;
  int columns = 0;
  const int page = rt.out.WindowSize(rows, columns) && rows > 2 ? rows - 2 : kLineCount;
  for (int n = 1; n <= kLineCount; ++n) {
    if (n > 1 && (n - 1) % page == 0) AskForEnter(rt, "-- more: press Enter --");
    WriteHelpLine(rt, n);
  }
  AskForEnter(rt, "-- press Enter for the menu --");
}

}  // namespace

void ShowHelp(Runtime& rt, const ShapeWorkspace& workspace) {
  if (rt.correcting) {
    ShowHelpAtTerminal(rt);
  } else {
    for (int n = 1; n <= kLineCount; ++n) WriteHelpLine(rt, n);
    // One key, not used; the rest of its line, line end included, stays for the next read.
    GetChar(rt.in);
    CheckIo(rt, kKeySite);
  }
  ShowMenu(rt, workspace);
}
