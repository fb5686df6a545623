#include "files/ShapeFile.h"

#include <cstring>

#include "files/ShapeCodec.h"
#include "files/ShapeImage.h"
#include "files/UsableName.h"
#include "platform/ByteStream.h"
#include "platform/IoErrorCodes.h"
#include "runtime/CheckedReal.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kCreateSite = {unit::kShapeFile, 1};
constexpr FailureSite kWriteSite = {unit::kShapeFile, 2};
constexpr FailureSite kStoreCloseSite = {unit::kShapeFile, 3};
constexpr FailureSite kStoreMessageSite = {unit::kShapeFile, 4};
constexpr FailureSite kOpenSite = {unit::kShapeFile, 6};
constexpr FailureSite kReadSite = {unit::kShapeFile, 7};
constexpr FailureSite kRestoreCloseSite = {unit::kShapeFile, 8};
constexpr FailureSite kDataCountSite = {unit::kShapeFile, 9};
constexpr FailureSite kEnhCountSite = {unit::kShapeFile, 10};

constexpr int kImageSize = ShapeImage::kSize;

// The file of one store or restore, open only while it runs.
struct ShapeFileStream {
  FileSystem& files;
  bool storing;
  ByteStream* stream = nullptr;
};

// The name as the file system takes it.
struct FileNameChars {
  explicit FileNameChars(const NameText& name) {
    std::memcpy(chars, name.Data(), static_cast<std::size_t>(name.Length()));
    chars[name.Length()] = '\0';
  }
  char chars[NameText::kCapacity + 1];
};

// Failures set the I/O status; the caller's check stops the program. The store replaces the
// file as a whole: until its close the name keeps what it held, and every end of the run before
// then lets the store go (Runtime::store).
// A name that cannot be used, or a record name that leads out of the current folder, is never
// opened: the store fails as if the system had refused it.
// A first try (forNewName) takes the name for new, as most stores find it (CloseShapeFile then
// says whether the store is to be made again).
void CreateShapeFile(Runtime& rt, ShapeFileStream& file, const NameText& name,
                     bool toStandardOutput, const RecordNameRules* recordNames, bool forNewName) {
  if (toStandardOutput || rt.status.Failed()) return;
  rt.status.fileMode = OpenMode::kReplace;
  if (const char* why = WhyUnusableName(name); why != nullptr) {
    rt.status.Refuse(name, io_code::kPathNotFound, why);
    return;
  }
  if (recordNames != nullptr && !recordNames->mayLeaveFolder &&
      !StaysInFolder(name, recordNames->path)) {
    rt.status.Refuse(name, io_code::kAccessDenied, kRecordNameOutside);
    return;
  }
  rt.status.fileName.Assign(name);
  if (int code =
          file.files.Open(FileNameChars(name).chars,
                          forNewName ? OpenMode::kReplaceNew : OpenMode::kReplace, file.stream);
      code != 0) {
    rt.status.Set(static_cast<std::uint16_t>(code));
    return;
  }
  rt.store = UnfinishedStore{&file.files, file.stream};
}

// Mended: a write the disk takes only in part is code 101, not a short file left behind.
void WriteImage(Runtime& rt, ShapeFileStream& file, const ShapeImage& image,
                bool toStandardOutput) {
  if (rt.status.Failed()) return;
  if (toStandardOutput) {
    rt.out.WriteRaw(image.bytes, kImageSize);  // behind all text written before it
    return;
  }
  int n = file.stream->Write(image.bytes, kImageSize);
  if (n < 0) {
    rt.status.Set(static_cast<std::uint16_t>(-n));
  } else if (n < kImageSize) {
    rt.status.Set(io_code::kDiskFull);
  }
}

// Mended: opened for reading only, so a read-only shape file restores.
void OpenShapeFile(Runtime& rt, ShapeFileStream& file, const NameText& name,
                   bool fromStandardInput) {
  if (fromStandardInput || rt.status.Failed()) return;
  rt.status.fileMode = OpenMode::kRead;
  if (const char* why = WhyUnusableName(name); why != nullptr) {
    rt.status.Refuse(name, io_code::kPathNotFound, why);
    return;
  }
  rt.status.fileName.Assign(name);
  if (int code = file.files.Open(FileNameChars(name).chars, OpenMode::kRead, file.stream);
      code != 0)
    rt.status.Set(static_cast<std::uint16_t>(code));
}

// Up to the whole image; a shorter file leaves the rest of the image as it was (zero).
void ReadImage(Runtime& rt, ShapeFileStream& file, ShapeImage& image, bool fromStandardInput) {
  if (rt.status.Failed()) return;
  if (fromStandardInput) {
    rt.in.ReadRaw(image.bytes, kImageSize);
    return;
  }
  for (int done = 0; done < kImageSize;) {
    int n = file.stream->Read(image.bytes + done, kImageSize - done);
    if (n < 0) rt.status.Set(static_cast<std::uint16_t>(-n));
    if (n <= 0) return;
    done += n;
  }
}

// The standard channels stay open for the rest of the run. A store's close gives the name the
// new file (or, failing, leaves it as it was). True when a store begun for a new name found the
// name taken: nothing was stored, and the store is to be made again.
bool CloseShapeFile(Runtime& rt, ShapeFileStream& file, bool standardChannel) {
  if (standardChannel || file.stream == nullptr) return false;
  if (rt.store.stream == file.stream) rt.store = UnfinishedStore{};
  int code = file.files.Close(file.stream);
  file.stream = nullptr;
  if (code == kStoreAgain) return true;
  if (code != 0) rt.status.Set(static_cast<std::uint16_t>(code));
  return false;
}

// A first try's write that failed (a full disk, the file size limit) went into a file of its
// own that no name holds yet: it is let go and the store made again the careful way, so that a
// name the store refuses is refused at its own site, a link's store goes where the link points
// and a device is written in place. True when the store is to be made again.
bool LetFailedFirstTryGo(Runtime& rt, ShapeFileStream& file) {
  if (file.stream == nullptr || !rt.status.Failed() || rt.status.Interrupted()) return false;
  if (!file.files.WritesUnnamed(file.stream)) return false;
  if (rt.store.stream == file.stream) rt.store = UnfinishedStore{};
  file.files.Abandon(file.stream);
  file.stream = nullptr;
  rt.status.code = 0;
  return true;
}

// A restore that stopped early lets its file go. A store is let go by the end of the run
// itself; a program end that comes back (as in the tests) has done so already.
struct ShapeFileGuard {
  Runtime& rt;
  ShapeFileStream& file;
  ~ShapeFileGuard() {
    if (file.stream == nullptr) return;
    if (rt.store.stream == file.stream) {
      AbandonUnfinishedStore(rt);
    } else if (!file.storing) {
      file.files.Close(file.stream);
    }
  }
};

void PrintCounts(Runtime& rt, std::int16_t nData, std::int16_t nEnh) {
  TextChannel& out = rt.out;
  PutText(out, "N= ");
  PutInteger(out, nData);
  PutText(out, "  NN= ");
  PutInteger(out, nEnh);
  CheckIo(rt, kStoreMessageSite);
}

// The shape's columns with the counts to store.
ShapePoints PointsOf(const Shape& shape, std::int16_t nData, std::int16_t nEnh) {
  ShapePoints points;
  points.dataX = shape.dataX;
  points.dataY = shape.dataY;
  points.enhX = shape.enhX;
  points.enhY = shape.enhY;
  points.dataCount = nData;
  points.enhCount = nEnh;
  return points;
}

// The restored entries into the cleared columns; the pair index is left at the last entry taken
// (or at 60 when there is none), as the old loops over the columns left it.
void TakeColumns(const ShapePoints& points, const Shape& shape) {
  for (int i = 1; i <= points.dataCount; ++i) {
    shape.dataX[i] = points.dataX[i];
    shape.dataY[i] = points.dataY[i];
  }
  for (int i = 1; i <= points.enhCount; ++i) {
    shape.enhX[i] = points.enhX[i];
    shape.enhY[i] = points.enhY[i];
  }
}

}  // namespace

std::int16_t CountFromReal6(Runtime& rt, const Real6& value, FailureSite site) {
  return LowWord(RoundToInt32(rt, ToExtended(value), site));
}

bool PeekStoredCounts(FileSystem& files, const NameText& name, std::int16_t& nData,
                      std::int16_t& nEnh) {
  ByteStream* stream = nullptr;
  if (name.Empty() || WhyUnusableName(name) != nullptr ||
      files.Open(FileNameChars(name).chars, OpenMode::kRead, stream) != 0)
    return false;
  ShapeImage image;
  bool read = !stream->IsConsoleDevice();
  for (int done = 0; read && done < kImageSize;) {
    int n = stream->Read(image.bytes + done, kImageSize - done);
    if (n < 0) read = false;
    if (n <= 0) break;
    done += n;
  }
  files.Close(stream);
  auto count = [&](int slot) {
    const Extended value = NearestIntegral(ToExtended(image.Get(slot)));
    if (!IsFinite(value) || Abs(value) > 2147483647) return std::int16_t{0};
    return static_cast<std::int16_t>(
        LimitedCount(LowWord(static_cast<std::int32_t>(TruncateToInt64(value)))));
  };
  nData = count(ShapeImage::kDataCountSlot);
  nEnh = count(ShapeImage::kEnhCountSlot);
  return read;
}

namespace {

void Store(Runtime& rt, FileSystem& files, const Shape& shape, std::int16_t nData,
           std::int16_t nEnh, const RecordNameRules* recordNames) {
  const NameText fileName = shape.name;  // the name as it stands when the store begins
  // A name cut away to nothing (a .wri header whose name lay past its line's 100th character)
  // is refused, not taken for the standard output.
  const bool toStandardOutput = fileName.Empty() && !fileName.WasCut();
  nData = static_cast<std::int16_t>(LimitedCount(nData));
  nEnh = static_cast<std::int16_t>(LimitedCount(nEnh));
  const ShapeImage image = EncodeShape(PointsOf(shape, nData, nEnh));
  ShapeFileStream file{files, true};
  ShapeFileGuard guard{rt, file};
  // The second try, when the first found the name taken or failed its write, looks at the name
  // before writing, so that a refusal or a device's failure comes at its own site.
  for (bool forNewName : {true, false}) {
    CreateShapeFile(rt, file, fileName, toStandardOutput, recordNames, forNewName);
    CheckIo(rt, kCreateSite);
    WriteImage(rt, file, image, toStandardOutput);
    if (forNewName && !toStandardOutput && LetFailedFirstTryGo(rt, file)) continue;
    CheckIo(rt, kWriteSite);
    if (!CloseShapeFile(rt, file, toStandardOutput)) break;
  }
  CheckIo(rt, kStoreCloseSite);
  PrintCounts(rt, nData, nEnh);
}

}  // namespace

void StoreShape(Runtime& rt, FileSystem& files, const Shape& shape, std::int16_t nData,
                std::int16_t nEnh) {
  Store(rt, files, shape, nData, nEnh, nullptr);
}

void StoreRecordShape(Runtime& rt, FileSystem& files, const Shape& shape, std::int16_t nData,
                      std::int16_t nEnh, const RecordNameRules& recordNames) {
  Store(rt, files, shape, nData, nEnh, &recordNames);
}

void RestoreShape(Runtime& rt, FileSystem& files, const Shape& shape) {
  const NameText fileName = shape.name;
  const bool fromStandardInput = fileName.Empty();
  ClearColumns(shape);
  ShapeFileStream file{files, false};
  ShapeFileGuard guard{rt, file};
  OpenShapeFile(rt, file, fileName, fromStandardInput);
  CheckIo(rt, kOpenSite);
  ShapeImage image;
  ReadImage(rt, file, image, fromStandardInput);
  CheckIo(rt, kReadSite);
  CloseShapeFile(rt, file, fromStandardInput);
  CheckIo(rt, kRestoreCloseSite);
  // A count beyond the 32-bit range stops the restore here; every other count restores as the
  // codec reads it.
  shape.dataCount = static_cast<std::int16_t>(
      LimitedCount(CountFromReal6(rt, image.Get(ShapeImage::kDataCountSlot), kDataCountSite)));
  shape.enhCount = static_cast<std::int16_t>(
      LimitedCount(CountFromReal6(rt, image.Get(ShapeImage::kEnhCountSlot), kEnhCountSite)));
  TakeColumns(DecodeShape(image).points, shape);
}
