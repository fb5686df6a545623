/*
 * Turns the stores that an overlay file system kept during a dry run into lines of text on a C
 * stream. A first pass counts the stores that would reach a file, for the head line; a second pass
 * writes the details, with the shape counts decoded from the bytes kept. A line is built in a
 * MessageLine over a local buffer, then written by Put.
 */
#include "shell/DryRunList.h"

#include <cstring>
#include <limits>

#include "files/ShapeImage.h"
#include "numbers/Extended.h"
#include "numbers/Real6.h"
#include "runtime/FailureDiagnostic.h"
#include "runtime/MessageLine.h"

namespace {

using Store = OverlayFileSystem::Store;

// A count as a restore reads it: the nearest integer (a tie to the even one), its low 16 bits,
// limited to 0 to 60; -1 where the restore stops instead (outside the 32-bit range).
int RestoredCount(const ShapeImage& image, int slot) {
  Extended value = ToExtended(image.Get(slot));
  Extended rounded = NearestIntegral(value);
  constexpr Extended kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr Extended kHighest = std::numeric_limits<std::int32_t>::max();
  // The 32-bit limit is tested before the bits are cut: 4294967298 would otherwise leave 2 in its
  // low 16 bits and pass for a good count. Within the range, 65538 gives 2, 40000 turns into
  // -25536 and gives 0, and 100 gives 60.
  if (!(rounded >= kLowest && rounded <= kHighest)) return -1;
  auto low = static_cast<std::int16_t>(static_cast<std::uint16_t>(TruncateToInt64(rounded)));
  return low < 0 ? 0 : low > 60 ? 60 : low;
}

void AddCount(MessageLine& line, int count) {
  if (count < 0) {
    line.Add('?');
  } else {
    line.AddNumber(count);
  }
}

// "4 data, 2 enhancement points" for a file's first bytes (a short file reads as if zeros
// followed).
void AddCounts(MessageLine& line, const std::uint8_t* bytes, int size) {
  ShapeImage image;
  // The copy is cut to the size of the image, so a longer file does not run past its end.
  std::memcpy(image.bytes, bytes,
              static_cast<std::size_t>(size < ShapeImage::kSize ? size : ShapeImage::kSize));
  AddCount(line, RestoredCount(image, ShapeImage::kDataCountSlot));
  line.Add(" data, ");
  const int enhancements = RestoredCount(image, ShapeImage::kEnhCountSlot);
  AddCount(line, enhancements);
  line.Add(enhancements == 1 ? " enhancement point" : " enhancement points");
}

// chars must be the buffer that line was built in: the length comes from one and the text from the
// other.
void Put(std::FILE* to, const MessageLine& line, const char* chars) {
  std::fwrite(chars, 1, static_cast<std::size_t>(line.Length()), to);
  std::fputc('\n', to);
}

void WriteStoreLine(const Store& store, std::FILE* to) {
  char chars[512];
  MessageLine line(chars, sizeof chars);
  line.Add("vordix: dry run: ");
  line.AddQuoted(store.Name(), false);
  switch (store.outcome) {
    case OverlayFileSystem::Outcome::kStored:
      line.Add(store.existed ? " replaced: " : " new: ");
      AddCounts(line, store.bytes, store.size);
      if (store.existed) {
        line.Add(" (it held ");
        AddCounts(line, store.old, store.oldSize);
        line.Add(")");
      }
      break;
    case OverlayFileSystem::Outcome::kDevice:
      line.Add(" device: written in place, as a real run writes it");
      break;
    case OverlayFileSystem::Outcome::kRefused:
      line.Add(" refused: ");
      line.Add(FileFailureReason(static_cast<std::int16_t>(store.refusal)));
      line.Add(" (code ");
      line.AddNumber(store.refusal);
      line.Add(")");
      break;
  }
  Put(to, line, chars);
}

// Leaves out a store whose outcome is kStored but whose stored flag is not set; devices and
// refusals pass.
bool Written(const Store& store) {
  return store.outcome != OverlayFileSystem::Outcome::kStored || store.stored;
}

}  // namespace

void WriteDryRunList(const OverlayFileSystem& files, const IoStatus& status, std::FILE* to) {
  int written = 0;
  for (int i = 0; i < files.StoreCount(); ++i) {
    const Store& store = files.StoreAt(i);
    // Devices and refusals get a line below but are not counted here: one stored file and one
    // device give "1 file would be written", then two lines.
    if (store.outcome == OverlayFileSystem::Outcome::kStored && store.stored) ++written;
  }
  char chars[128];
  MessageLine line(chars, sizeof chars);
  line.Add("vordix: dry run: ");
  if (written == 0) {
    line.Add("no file would be written");
  } else {
    line.AddNumber(written);
    line.Add(written == 1 ? " file would be written" : " files would be written");
  }
  line.Add("; nothing was written to the folder");
  Put(to, line, chars);
  for (int i = 0; i < files.StoreCount(); ++i) {
    if (Written(files.StoreAt(i))) WriteStoreLine(files.StoreAt(i), to);
  }
  // The mode test keeps a refusal met by another kind of open out of this list of stores.
  if (status.refusal != nullptr && status.fileMode == OpenMode::kReplace) {
    char refused[512];
    MessageLine refusal(refused, sizeof refused);
    refusal.Add("vordix: dry run: ");
    refusal.AddQuoted(status.fileName.View(), false);
    refusal.Add(" refused: ");
    refusal.Add(status.refusal);
    Put(to, refusal, refused);
  }
}
