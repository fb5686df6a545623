#include "import/WriLogicalLines.h"

namespace {

constexpr std::string_view kEndOfTextLine = "end";

// Past the end of the text (its physical end or a Ctrl-Z) every raw line reads as "end", so a
// text without its final end line ends as if it had one. Every read, not only the first: a
// continuation line can take an "end" as its pending line, and the reset after a short line then
// drops it.
void ReadWindowLine(Import& im) {
  ReadRawLine(im);
  if (im.reader.readPastEnd) im.reader.rawLine = kEndOfTextLine;
}

bool IsContinuation(Import& im) {
  return im.window.lineTag.View() == kContinuationTag;
}

void JoinOrHoldBack(Import& im) {
  LineBufferText& line = im.reader.lineBuffer;
  if (IsContinuation(im) && im.window.lastSlot.Length() + line.Length() < kJoinLimit) {
    line.Append(' ');
    line.Append(im.window.lastSlot);
  } else {
    im.window.linePending = true;
  }
}

// A slash followed by a blank loses the blank: "1.0/" continued by "2.0" reads "1.0/2.0".
// Only the first such pair, once for every raw line read.
void ApplySlashRule(Import& im) {
  int at = FindText("/ ", im.reader.lineBuffer);
  if (at != 0) im.reader.lineBuffer.Delete(at + 1, 1);
}

// One raw line into the next slot of the im.window.
void ReadIntoWindow(Import& im) {
  if (im.window.index == 0) ResetWindow(im);
  ++im.window.index;
  ReadWindowLine(im);
  im.window.lineTag = SubText(im.reader.rawLine, 1, RecordTagText::kCapacity);
  if (im.window.index == 1) im.reader.recordTag = im.window.lineTag;
  StripTag(im);
  im.window.lastSlot = im.reader.rawLine;
  TrimLineBuffer(im);
  JoinOrHoldBack(im);
  // Every line after the fourth continuation line goes into slot 5 again.
  if (IsContinuation(im) && im.window.index == kWindowSlots) im.window.index = kWindowSlots - 1;
  ApplySlashRule(im);
}

}  // namespace

void ResetWindow(Import& im) {
  im.window.lastSlot.Clear();
  im.window.index = 0;
  im.window.linePending = false;
}

// Reproduced on purpose: from a fresh window the first raw line, when it is no continuation
// line, becomes pending at once, so it is delivered twice: first with the lineBuffer as the
// caller left it (empty), then by TakePendingLine with its text.
void ReadLogicalLine(Import& im) {
  do {
    ReadIntoWindow(im);
  } while (im.window.index != kWindowSlots && !im.window.linePending);
  TrimLineBuffer(im);
  // A continuation line that did not fit, an empty line: dropped.
  if (IsContinuation(im) || im.window.lineTag.Empty()) ResetWindow(im);
}

void TakePendingLine(Import& im) {
  im.reader.lineBuffer = im.window.lastSlot;
  ResetWindow(im);
  im.window.index = 1;
  im.reader.recordTag = im.window.lineTag;
  TrimLineBuffer(im);
  ReadLogicalLine(im);
}
