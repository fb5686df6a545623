#pragma once
// The logical lines of a .wri source text. A raw line whose tag is three blanks continues the
// line before it; a logical line is the tag of its first raw line (recordTag) and the texts of
// that line and its continuation lines joined by blanks and trimmed (lineBuffer).
//
// Whether the next raw line continues the current one is known only after reading it, so the
// reader reads one line ahead: the first raw line that does not join is held back as the pending
// line and opens the next logical line. Raw lines go into the slots 1 to 5 of a window; only the
// slot of the line read last is ever read again, so that slot alone is kept, with its number.
//
// The caller empties lineBuffer, then calls TakePendingLine when im.window.index is not 0 and
// im.window.linePending is set, else ReadLogicalLine.

#include <cstdint>
#include <string_view>

#include "import/ImportState.h"
#include "import/SourceText.h"

inline constexpr std::string_view kContinuationTag = "   ";
// A continuation text joins only while its length plus the lineBuffer's stays below this.
inline constexpr int kJoinLimit = 254;
inline constexpr std::int16_t kWindowSlots = 5;

// A fresh window: the slot empty, index 0, nothing pending. lineTag keeps its content.
void ResetWindow(Import& im);
// Reads raw lines and joins continuation lines to lineBuffer as it finds it; returns when a raw
// line has become pending or has been dropped (an empty line, a continuation line that did not
// fit), in which case the window is fresh again.
void ReadLogicalLine(Import& im);
// Opens a new logical line from the pending line, then goes on as ReadLogicalLine.
void TakePendingLine(Import& im);
// Empties lineBuffer for the next logical line.
void ClearLogicalLine(Import& im);
// The first count characters of the logical line in lineBuffer are as the text has them: no raw
// line lost characters before them (kWholeLine: nothing of the line was lost at all).
bool WholeUpTo(const Import& im, int count);
