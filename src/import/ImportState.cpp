/*
 * Returns the reader, the line window, the counters and the .wri state to their starting values,
 * closing the source text first if needed.
 */
#include "import/ImportState.h"

void ImportState::Reset() {
  if (reader.sourceText.Mode() != ChannelMode::kClosed) reader.sourceText.Close();
  reader.sourceName.Clear();
  reader.sourceFileName.Clear();
  reader.rawLine.Clear();
  reader.recordTag.Clear();
  reader.lineBuffer.Clear();
  reader.numberText.Clear();
  reader.readPastEnd = false;
  reader.lineCut = false;
  window = LineWindow{};
  recordCounters = RecordCounters{};
  wri = WriImportState{};
}
