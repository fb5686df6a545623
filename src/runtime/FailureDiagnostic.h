#pragma once
// The one line on the standard error that says why the run of a keyboard script did not end
// normally, in the form compilers use: the script's name, the number and the text of the line
// being read when the run stopped, what went wrong, and the runtime error as the screen shows it:
//   vordix: script.in:6: "1 x" is not a number (runtime error 106 at 0004:000C)
//   vordix: standard input:3: "V": cannot replace "HINGE.SHP": no space left on device (runtime
//   error 101 at 0007:0002)   [one line]
// After the first import the screen's last line shows 000, and the line adds the code:
//   vordix: script.in:2: "absent": cannot open "absent.xyp": no such file (runtime error 000
//   at 000E:0004, code 2)   [one line]
// The text of the line is cut after its first 60 characters ("..." follows) and made printable
// (a quote, a backslash and every byte outside 32 to 126 written as \", \\ and \xNN). Before the
// first byte of the script is taken there is no line, and the name stands alone:
//   vordix: standard input: cannot write the standard output: no space left on device (runtime
//   error 101 at 0002:0001)   [one line]

#include <string_view>

#include "runtime/Runtime.h"
#include "runtime/ScriptLines.h"

// Why a file could not be used (code 2, 3, 4, 5, 100, 101, 103 or 150 to 162), in words:
//   FileFailureReason(101) -> "no space left on device"
std::string_view FileFailureReason(std::int16_t code);

// The room the longest line takes, its line end included.
inline constexpr int kFailureDiagnosticSize = 640;

// Writes the line for the run of rt that ends with status (not 0) into out, which holds
// kFailureDiagnosticSize bytes; returns its length. inputName is what the script is called
// ("standard input" for a redirected one), line where the run stopped in it.
int FormatFailureDiagnostic(const Runtime& rt, int status, std::string_view inputName,
                            const ScriptLines::Line& line, char* out);
