#include "import/RecordLines.h"

#include "import/SourceText.h"
#include "numbers/RealText.h"
#include "runtime/CheckedReal.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {
constexpr FailureSite kThatsAllSite = {unit::kRecordLines, 1};

constexpr char kBlank = ' ';

bool HasTwoBlanks(const LineBufferText& line) {
  for (int i = 1; i < line.Length(); ++i) {
    if (line.At(i) == kBlank && line.At(i + 1) == kBlank) return true;
  }
  return false;
}

}  // namespace

void RemoveBlanks(Import& im) {
  LineBufferText& line = im.reader.lineBuffer;
  if (line.Empty()) return;
  TrimLineBuffer(im);
  for (int at = FindText(" ", line); at != 0; at = FindText(" ", line)) line.Delete(at, 1);
}

void CollapseBlanks(Import& im) {
  LineBufferText& line = im.reader.lineBuffer;
  if (line.Empty()) return;
  TrimLineBuffer(im);
  const int length = line.Length();
  if (length < 2 || !HasTwoBlanks(line)) return;  // no run of blanks to shorten
  // The length test is made once per position, before its run is shortened, against the
  // shrinking text; this is what leaves a run of two blanks just before the last character.
  // Reproduced on purpose. The last character is no blank, so character i + 1 always exists.
  for (int i = 2; i <= length; ++i) {
    if (i + 2 < line.Length()) {
      while (line.At(i) == kBlank && line.At(i + 1) == kBlank) line.Delete(i + 1, 1);
    }
  }
}

void TakeNumberText(Import& im, int start, int count) {
  NumberTextText& text = im.reader.numberText;
  text = SubText(im.reader.lineBuffer, start, count);
  while (!text.Empty() && text.Last() == kBlank) text.Truncate(text.Length() - 1);
}

void StoreNumberText(Import& im, CoordColumn& column, int index, FailureSite site) {
  if (index < 1 || index > kColumnCapacity) return;
  int errorPosition = 0;  // not looked at: the echo is the only trace of a bad number
  Extended value = ParseReal(im.reader.numberText, errorPosition);
  column[index] = ToReal6(im.rt, value, site);
}

bool IsEndLine(Import& im) {
  return im.reader.recordTag.View() == "end" || im.reader.readPastEnd;
}

void SayThatsAll(Import& im) {
  PrintLine(im.rt, "Thats all!", kThatsAllSite);
}

std::int16_t StoredCount(std::int16_t count) {
  if (count < 0) return 0;
  return count > kColumnCapacity ? static_cast<std::int16_t>(kColumnCapacity) : count;
}

void EchoCounts(Import& im, const char* firstLabel, std::int16_t first, const char* secondLabel,
                std::int16_t second, FailureSite site) {
  TextChannel& out = im.rt.out;
  PutText(out, firstLabel);
  PutInteger(out, first, 5);
  PutText(out, secondLabel);
  PutInteger(out, second, 5);
  PutLineEnd(out);
  CheckIo(im.rt, site);
}
