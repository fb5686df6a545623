#include "import/WriLogicalLines.h"

LineWindow window;

namespace {

constexpr std::string_view kEndOfTextLine = "end";

// Past the end of the text (its physical end or a Ctrl-Z) every raw line reads as "end", so a
// text without its final end line ends as if it had one. Every read, not only the first: a
// continuation line can take an "end" as its pending line, and the reset after a short line then
// drops it.
void ReadWindowLine() {
  ReadRawLine();
  if (reader.readPastEnd) reader.rawLine = kEndOfTextLine;
}

bool IsContinuation() {
  return window.lineTag.View() == kContinuationTag;
}

void JoinOrHoldBack() {
  LineBufferText& line = reader.lineBuffer;
  if (IsContinuation() && window.lastSlot.Length() + line.Length() < kJoinLimit) {
    line.Append(' ');
    line.Append(window.lastSlot);
  } else {
    window.linePending = true;
  }
}

// A slash followed by a blank loses the blank: "1.0/" continued by "2.0" reads "1.0/2.0".
// Only the first such pair, once for every raw line read.
void ApplySlashRule() {
  int at = FindText("/ ", reader.lineBuffer);
  if (at != 0) reader.lineBuffer.Delete(at + 1, 1);
}

// One raw line into the next slot of the window.
void ReadIntoWindow() {
  if (window.index == 0) ResetWindow();
  ++window.index;
  ReadWindowLine();
  window.lineTag = SubText(reader.rawLine, 1, RecordTagText::kCapacity);
  if (window.index == 1) reader.recordTag = window.lineTag;
  StripTag();
  window.lastSlot = reader.rawLine;
  TrimLineBuffer();
  JoinOrHoldBack();
  // Every line after the fourth continuation line goes into slot 5 again.
  if (IsContinuation() && window.index == kWindowSlots) window.index = kWindowSlots - 1;
  ApplySlashRule();
}

}  // namespace

void ResetWindow() {
  window.lastSlot.Clear();
  window.index = 0;
  window.linePending = false;
}

// Reproduced on purpose: from a fresh window the first raw line, when it is no continuation
// line, becomes pending at once, so it is delivered twice: first with the lineBuffer as the
// caller left it (empty), then by TakePendingLine with its text.
void ReadLogicalLine() {
  do {
    ReadIntoWindow();
  } while (window.index != kWindowSlots && !window.linePending);
  TrimLineBuffer();
  // A continuation line that did not fit, an empty line: dropped.
  if (IsContinuation() || window.lineTag.Empty()) ResetWindow();
}

void TakePendingLine() {
  reader.lineBuffer = window.lastSlot;
  ResetWindow();
  window.index = 1;
  reader.recordTag = window.lineTag;
  TrimLineBuffer();
  ReadLogicalLine();
}

void ResetLogicalLines() {
  ResetWindow();
  window.lineTag.Clear();
}
