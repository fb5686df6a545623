/*
 * Writes ten lines to the output channel from top to bottom: command captions on the left, status
 * values on the right, the names on the last line. The helpers share one pattern: caption, value
 * if there is one, line end, then one CheckIo with the site of that line. The workspace is only
 * read, so the screen shows its state at the moment of the call.
 */
#include "shell/Menu.h"

#include "runtime/RealChannel.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "workspace/ShapeWorkspace.h"

// Code page 437: \xBA double bar, \xB1 light shade, \xB2 dark shade, \xC8 and \xCD the frame
// corner and double line, \xFD the superscript two. On lines 2 to 9 the first shade stands in
// column 66, the left edge of the status column.
namespace {

// The offsets follow the order in which ShowMenu writes the lines, 1 for the title to 10 for the
// names, so a line that is moved needs its offset changed too.
constexpr FailureSite kTitleSite = {unit::kMenu, 1};
constexpr FailureSite kStatusHeadSite = {unit::kMenu, 2};
constexpr FailureSite kDataCountSite = {unit::kMenu, 3};
constexpr FailureSite kShape1EnhSite = {unit::kMenu, 4};
constexpr FailureSite kShape2EnhSite = {unit::kMenu, 5};
constexpr FailureSite kCapacitySite = {unit::kMenu, 6};
constexpr FailureSite kRMaxSite = {unit::kMenu, 7};
constexpr FailureSite kMagSite = {unit::kMenu, 8};
constexpr FailureSite kBannerSite = {unit::kMenu, 9};
constexpr FailureSite kNamesSite = {unit::kMenu, 10};

// With the shade in column 66, a count such as N= ends in column 74 (one shade, five characters,
// three digits) and a limit such as NMax= in column 76 (one, six, four).
constexpr int kCountWidth = 3;
constexpr int kLimitWidth = 4;
constexpr int kRMax = 200;  // shown only; nothing is limited to it
constexpr int kMagWidth = 4;
constexpr int kMagDecimals = 1;

// One check after the line end covers the text too: a channel does nothing while a failure is
// pending, so an error met in the text is still there to be found.
void Line(Runtime& rt, std::string_view text, FailureSite site) {
  TextChannel& out = rt.out;
  PutText(out, text);
  PutLineEnd(out);
  CheckIo(rt, site);
}

void LineWithInteger(Runtime& rt, std::string_view text, std::int32_t value, int width,
                     FailureSite site) {
  TextChannel& out = rt.out;
  PutText(out, text);
  PutInteger(out, value, width);
  PutLineEnd(out);
  CheckIo(rt, site);
}

// One decimal is shown, so factors of 1.01 and 1.04 look the same here.
void MagLine(Runtime& rt, const ShapeWorkspace& workspace) {
  TextChannel& out = rt.out;
  PutText(out, "Z: EXIT program   \xBA m,n,o,p: modify 1-,2-data, 1-,2-enhancements.\xB1  mag=");
  PutReal(out, ToExtended(workspace.magFactor), kMagWidth, kMagDecimals);
  PutLineEnd(out);
  CheckIo(rt, kMagSite);
}

// This line has no fixed columns: its length grows with the three names.
void NamesLine(Runtime& rt, const ShapeWorkspace& workspace) {
  TextChannel& out = rt.out;
  PutText(out, "Search Image = <");
  PutText(out, workspace.searchImage);
  PutText(out, ">  1:");
  PutText(out, workspace.shape1Name);
  PutText(out, "   2:");
  PutText(out, workspace.shape2Name);
  PutLineEnd(out);
  CheckIo(rt, kNamesSite);
}

}  // namespace

void ShowMenu(Runtime& rt, const ShapeWorkspace& workspace) {
  const ShapeWorkspace& w = workspace;
  Line(rt, "Planar Geometry Shape Reaping and Editing from Morvane_Works!          MENU",
       kTitleSite);
  // A hex escape takes in all hex digits that follow it, so a caption right after one must not
  // start with a digit or a letter from A to F; a blank ends it.
  Line(rt,
       "A/B: new 1/2      \xBA D/E: new 1/2 accents   \xBA s: dir *.svs        "
       "\xB1\xB1\xB1\xB1\xB2"
       "STATUS\xB2\xB1\xB1",
       kStatusHeadSite);
  LineWithInteger(
      rt, "b/d: dir *./*.*   \xBA j/k: dir *.xyp/*.wri   \xBA i: dir search-image \xB1   N=",
      w.dataCount, kCountWidth, kDataCountSite);
  LineWithInteger(
      rt, "C/K calibrate 1/2 \xBA F: search-image        \xBA I)nitialize         \xB1  E'=",
      w.shape1EnhCount, kCountWidth, kShape1EnhSite);
  LineWithInteger(
      rt, "M)enu             \xBA P/Q: Printer/Con       \xBA S/T: SVD reap 1/2   \xB1  E\xFD=",
      w.shape2EnhCount, kCountWidth, kShape2EnhSite);
  LineWithInteger(
      rt, "V/W: Store 1/2    \xBA X/Y: Restore 1/2       \xBA x: reap a *.xyp     \xB1 NMax=",
      kColumnCapacity, kLimitWidth, kCapacitySite);
  LineWithInteger(rt,
                  "R: mag factor     \xBA ?: How to reap!        "
                  "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                  "\xCD\xCD\xB1 RMax=",
                  kRMax, kLimitWidth, kRMaxSite);
  MagLine(rt, workspace);
  // The banner " * VORDAN *     " joined with "  \xBA v/w: reap 1/2 from *.wri" and its blanks,
  // cut to 62 characters, then "   \xB1".
  Line(rt, " * VORDAN *       \xBA v/w: reap 1/2 from *.wri                     \xB1", kBannerSite);
  NamesLine(rt, workspace);
}
