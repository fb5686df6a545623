#pragma once
// What the .xyp and .svs imports share: the two point counters that survive from one import to
// the next, the blank rules for a line's text, and the small steps both record loops take (the
// steps of every record and line inline, as they were in each import).

#include <cstdint>

#include "import/ImportState.h"
#include "import/SourceText.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "workspace/Shape.h"

// Trims im.reader.lineBuffer and deletes every blank left in it.
void RemoveBlanks(Import& im);
// Trims im.reader.lineBuffer and reduces runs of blanks to one blank, except a run of exactly two
// blanks that ends at the next-to-last character.
void CollapseBlanks(Import& im);

// im.reader.numberText := count characters of im.reader.lineBuffer from position start (cut at 20),
// without its trailing blanks.
void TakeNumberText(Import& im, int start, int count);

// Converts im.reader.numberText (a text that is no number gives 0) and stores it at entry index of
// column; a value too large for the column stops the program at site. An index past the 60
// entries of a column is neither converted nor stored.
void StoreNumberText(Import& im, CoordColumn& column, int index, FailureSite site);

// The name of a record from its header line, the line read last: its blanks removed, into name
// (marked cut when its line was), echoed after label with a line end and checked at site.
inline void TakeRecordName(Import& im, NameText& name, const char* label, FailureSite site) {
  TextChannel& out = im.rt.out;
  RemoveBlanks(im);
  name = im.reader.lineBuffer;
  if (im.reader.lineCut) name.MarkCut();  // mended: the store refuses a name cut with its line
  PutText(out, label);
  PutText(out, name);
  PutLineEnd(out);
  CheckIo(im.rt, site);
}

// The echo of a record line, the line read last: a line end (checked at lineEndSite), then its
// text with the blanks collapsed between two slashes, "/1 2/" (checked at textSite).
inline void EchoRecordLine(Import& im, FailureSite lineEndSite, FailureSite textSite) {
  TextChannel& out = im.rt.out;
  PutLineEnd(out);
  CheckIo(im.rt, lineEndSite);
  CollapseBlanks(im);
  TrimLineBuffer(im);
  PutText(out, "/");
  PutText(out, im.reader.lineBuffer);
  PutText(out, "/");
  CheckIo(im.rt, textSite);
}

// The line read last, outside a record, ends the import: it is tagged "end", or the text has
// ended before it (a text without its end line finishes as if it had one).
bool IsEndLine(Import& im);

// Prints "Thats all!" and a line end.
void SayThatsAll(Import& im);

// The echo of the two counts an import asks for before its records: firstLabel, first (5 wide),
// secondLabel, second (5 wide) and a line end, checked at site.
void EchoCounts(Import& im, const char* firstLabel, std::int16_t first, const char* secondLabel,
                std::int16_t second, FailureSite site);

// A count as handed to the shape file: within the 0 to 60 entries of a column.
std::int16_t StoredCount(std::int16_t count);

// The line loop of a record import, up to its end line: the four columns are cleared before
// every line it reads, and a line tagged "$$ " starts a record, which readRecord reads and stores.
// The loop tests the tag of the line read last, so a record whose last line is tagged "end" ends
// the import without "Thats all!".
template <typename ReadRecord>
void ReadRecordsToEnd(Import& im, const Shape& target, ReadRecord readRecord) {
  im.reader.recordTag.Clear();
  im.reader.lineBuffer.Clear();
  while (im.reader.recordTag.View() != "end") {
    ClearColumns(target);
    ReadSourceLine(im);
    if (IsEndLine(im)) {
      SayThatsAll(im);
      return;
    }
    if (im.reader.recordTag.View() == "$$ ") readRecord();
  }
}
