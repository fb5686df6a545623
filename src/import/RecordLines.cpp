#include "import/RecordLines.h"

#include "import/SourceText.h"
#include "numbers/RealText.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

RecordCounters recordCounters;

namespace {
constexpr FailureSite kThatsAllSite = {unit::kRecordLines, 1};

constexpr char kBlank = ' ';
}  // namespace

void ResetRecordCounters() {
  recordCounters = RecordCounters{};
}

void RemoveBlanks() {
  LineBufferText& line = reader.lineBuffer;
  if (line.Empty()) return;
  TrimLineBuffer();
  for (int at = FindText(" ", line); at != 0; at = FindText(" ", line)) line.Delete(at, 1);
}

void CollapseBlanks() {
  LineBufferText& line = reader.lineBuffer;
  if (line.Empty()) return;
  TrimLineBuffer();
  const int length = line.Length();
  if (length < 2) return;
  // The length test is made once per position, before its run is shortened, against the
  // shrinking text; this is what leaves a run of two blanks just before the last character.
  // Reproduced on purpose. The last character is no blank, so character i + 1 always exists.
  for (int i = 2; i <= length; ++i) {
    if (i + 2 < line.Length()) {
      while (line.At(i) == kBlank && line.At(i + 1) == kBlank) line.Delete(i + 1, 1);
    }
  }
}

void TakeNumberText(int start, int count) {
  NumberTextText& text = reader.numberText;
  text = SubText(reader.lineBuffer, start, count);
  while (!text.Empty() && text.Last() == kBlank) text.Truncate(text.Length() - 1);
}

void StoreNumberText(CoordColumn& column, int index, FailureSite site) {
  if (index < 1 || index > kColumnCapacity) return;
  int errorPosition = 0;  // not looked at: the echo is the only trace of a bad number
  Extended value = ParseReal(reader.numberText, errorPosition);
  column[index] = ToReal6(value, site);
}

void ClearColumns(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY) {
  for (int i = 1; i <= kColumnCapacity; ++i) {
    dataX[i] = Real6{};
    dataY[i] = Real6{};
    enhX[i] = Real6{};
    enhY[i] = Real6{};
  }
}

bool IsEndLine() {
  return reader.recordTag.View() == "end" || reader.readPastEnd;
}

void SayThatsAll() {
  PrintLine("Thats all!", kThatsAllSite);
}

std::int16_t StoredCount(std::int16_t count) {
  if (count < 0) return 0;
  return count > kColumnCapacity ? static_cast<std::int16_t>(kColumnCapacity) : count;
}
