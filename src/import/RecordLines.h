#pragma once
// What the .xyp and .svs imports share: the two point counters that survive from one import to
// the next, the blank rules for a line's text, and the small steps both record loops take.

#include <cstdint>

#include "import/SourceText.h"
#include "workspace/ShapeWorkspace.h"

// While an .xyp record is read, counterN counts its data points and counterNN its enhancement
// points; the .svs import counts the value lines of a half in counterN and leaves counterNN alone.
// Both keep their values between records and between imports.
struct RecordCounters {
  std::int16_t counterN = 0;
  std::int16_t counterNN = 0;
};

extern RecordCounters recordCounters;

// Back to the start state (in-process runs of the program).
void ResetRecordCounters();

// Trims reader.lineBuffer and deletes every blank left in it.
void RemoveBlanks();
// Trims reader.lineBuffer and reduces runs of blanks to one blank, except a run of exactly two
// blanks that ends at the next-to-last character.
void CollapseBlanks();

// reader.numberText := count characters of reader.lineBuffer from position start (cut at 20),
// without its trailing blanks.
void TakeNumberText(int start, int count);

// Converts reader.numberText (a text that is no number gives 0) and stores it at entry index of
// column; a value too large for the column stops the program at site. An index past the 60
// entries of a column is neither converted nor stored.
void StoreNumberText(CoordColumn& column, int index, FailureSite site);

// Entries 1 to 60 of the four columns to 0.
void ClearColumns(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY);

// The line read last, outside a record, ends the import: it is tagged "end", or the text has
// ended before it (a text without its end line finishes as if it had one).
bool IsEndLine();

// Prints "Thats all!" and a line end.
void SayThatsAll();

// A count as handed to the shape file: within the 0 to 60 entries of a column.
std::int16_t StoredCount(std::int16_t count);

// The line loop of a record import, up to its end line: the four columns are cleared before
// every line it reads, and a line tagged "$$ " starts a record, which readRecord reads and stores.
// The loop tests the tag of the line read last, so a record whose last line is tagged "end" ends
// the import without "Thats all!".
template <typename ReadRecord>
void ReadRecordsToEnd(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                      ReadRecord readRecord) {
  reader.recordTag.Clear();
  reader.lineBuffer.Clear();
  while (reader.recordTag.View() != "end") {
    ClearColumns(dataX, dataY, enhX, enhY);
    ReadSourceLine();
    if (IsEndLine()) {
      SayThatsAll();
      return;
    }
    if (reader.recordTag.View() == "$$ ") readRecord();
  }
}
