#pragma once
// The state the imports keep from one import to the next, and the context of a running import.

#include <cstdint>

#include "files/StaysInFolder.h"
#include "numbers/Real6.h"
#include "platform/FileSystem.h"
#include "runtime/FixedString.h"
#include "runtime/Runtime.h"
#include "runtime/TextChannel.h"
#include "workspace/ShapeWorkspace.h"

using RawLineText = FixedString<100>;
using RecordTagText = FixedString<3>;
using LineBufferText = FixedString<254>;
using NumberTextText = FixedString<20>;

// The reader of the source texts; it keeps its content from one import to the next.
struct SourceTextReader {
  explicit SourceTextReader(IoStatus& status) : sourceText(status) {}
  TextChannel sourceText;
  FixedString<30> sourceName;      // as typed, without extension
  FixedString<30> sourceFileName;  // sourceName and the extension, cut at 30
  RawLineText rawLine;             // the line read last, later without its tag
  RecordTagText recordTag;
  LineBufferText lineBuffer;
  NumberTextText numberText;
  // The last ReadRawLine found the end of the text before any character of a line: the line it
  // delivered (empty) is not part of the text.
  bool readPastEnd = false;
  // The last ReadRawLine left characters other than blanks beyond the 100th of its line.
  bool lineCut = false;
};

// The lineBuffer of a logical line lost nothing (LineWindow::wholeTo).
inline constexpr int kWholeLine = 1 << 30;

// The window of the .wri logical lines (WriLogicalLines.h).
struct LineWindow {
  RawLineText lastSlot;      // the text, without its tag, of the raw line read last
  std::int16_t index = 0;    // the slot of that line, 1 to 5; 0 is a fresh window
  RecordTagText lineTag;     // the tag of that line (shorter when the line is shorter)
  bool linePending = false;  // that line did not join and waits to open the next logical line
  bool slotCut = false;      // that line went on past its 100th character with more than blanks
  // The logical line in lineBuffer is whole up to this position: there a raw line's text lost
  // its end. kWholeLine when it lost nothing.
  int wholeTo = kWholeLine;
};

// While an .xyp record is read, counterN counts its data points and counterNN its enhancement
// points; the .svs import counts the value lines of a half in counterN and leaves counterNN alone.
// Both keep their values between records and between imports.
struct RecordCounters {
  std::int16_t counterN = 0;
  std::int16_t counterNN = 0;
};

inline constexpr Real6 kRealOne = {{0x81, 0, 0, 0, 0, 0}};

// The .wri interpreter's state. Only stepValue lives for one import; the rest is kept between
// imports.
struct WriImportState {
  Real6 stepValue = kRealOne;   // the value of one calibration step, set by unit lines
  Real6 scaleConst = kRealOne;  // applied to every X and Y value; 1.0 at the start of an import
  CoordColumn calibList{};      // the "D =" readings in the order read
  std::int16_t calibCount = 0;
  bool dataMode = false;         // point lines are data points (whatever enhanceMode holds)
  bool enhanceMode = false;      // point lines are enhancement points; neither flag: readings
  bool breakSeen = false;        // a logical line was followed by a short raw line
  std::int16_t recordCount = 0;  // logical lines with a three-character tag since the count line
};

struct ImportState {
  explicit ImportState(IoStatus& status) : reader(status) {}
  SourceTextReader reader;
  LineWindow window;
  RecordCounters recordCounters;
  WriImportState wri;
  // What record names may do: a setting of the run (the host and --allow-outside).
  RecordNameRules recordNames;

  // Back to the start state (a fresh run in-process); the reader's channel keeps its status and
  // recordNames stay.
  void Reset();
};

// What a running import works with: the run's runtime and files, and the import state.
struct Import {
  Runtime& rt;
  FileSystem& files;
  SourceTextReader& reader;
  LineWindow& window;
  RecordCounters& recordCounters;
  WriImportState& wri;
  const RecordNameRules& recordNames;
};

inline Import ImportOf(Runtime& rt, FileSystem& files, ImportState& state) {
  return {
      rt, files, state.reader, state.window, state.recordCounters, state.wri, state.recordNames};
}
