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

// Trims lineBuffer; the position up to which it is whole moves with its first character.
void TrimLogicalLine(Import& im) {
  const LineBufferText& line = im.reader.lineBuffer;
  int leading = 0;
  while (leading < line.Length() && line.At(leading + 1) == ' ') ++leading;
  TrimLineBuffer(im);
  int& wholeTo = im.window.wholeTo;
  if (wholeTo == kWholeLine) return;
  wholeTo = wholeTo - leading < 0 ? 0 : wholeTo - leading;
  if (wholeTo > line.Length()) wholeTo = line.Length();
}

void JoinOrHoldBack(Import& im) {
  LineBufferText& line = im.reader.lineBuffer;
  if (IsContinuation(im) && im.window.lastSlot.Length() + line.Length() < kJoinLimit) {
    line.Append(' ');
    line.Append(im.window.lastSlot);
    if (im.window.slotCut && im.window.wholeTo == kWholeLine) im.window.wholeTo = line.Length();
  } else {
    im.window.linePending = true;
  }
}

// A slash followed by a blank loses the blank: "1.0/" continued by "2.0" reads "1.0/2.0".
// Only the first such pair, once for every raw line read.
void ApplySlashRule(Import& im) {
  int at = FindText("/ ", im.reader.lineBuffer);
  if (at == 0) return;
  im.reader.lineBuffer.Delete(at + 1, 1);
  if (im.window.wholeTo != kWholeLine && im.window.wholeTo > at) --im.window.wholeTo;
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
  im.window.slotCut = im.reader.lineCut;
  TrimLogicalLine(im);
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
  TrimLogicalLine(im);
  // A continuation line that did not fit, an empty line: dropped.
  if (IsContinuation(im) || im.window.lineTag.Empty()) ResetWindow(im);
}

void TakePendingLine(Import& im) {
  im.reader.lineBuffer = im.window.lastSlot;
  im.window.wholeTo = im.window.slotCut ? im.reader.lineBuffer.Length() : kWholeLine;
  ResetWindow(im);
  im.window.index = 1;
  im.reader.recordTag = im.window.lineTag;
  TrimLogicalLine(im);
  ReadLogicalLine(im);
}

void ClearLogicalLine(Import& im) {
  im.reader.lineBuffer.Clear();
  im.window.wholeTo = kWholeLine;
}

bool WholeUpTo(const Import& im, int count) {
  return im.window.wholeTo == kWholeLine || count <= im.window.wholeTo;
}
