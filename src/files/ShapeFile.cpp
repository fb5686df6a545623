#include "files/ShapeFile.h"

#include <cstring>

#include "files/ShapeImage.h"
#include "numbers/RealArithmetic.h"
#include "platform/ByteStream.h"
#include "platform/IoErrorCodes.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kCreateSite = {unit::kShapeFile, 1};
constexpr FailureSite kWriteSite = {unit::kShapeFile, 2};
constexpr FailureSite kStoreCloseSite = {unit::kShapeFile, 3};
constexpr FailureSite kStoreMessageSite = {unit::kShapeFile, 4};
constexpr FailureSite kCountToRealSite = {unit::kShapeFile, 5};
constexpr FailureSite kOpenSite = {unit::kShapeFile, 6};
constexpr FailureSite kReadSite = {unit::kShapeFile, 7};
constexpr FailureSite kRestoreCloseSite = {unit::kShapeFile, 8};
constexpr FailureSite kDataCountSite = {unit::kShapeFile, 9};
constexpr FailureSite kEnhCountSite = {unit::kShapeFile, 10};

constexpr int kSlotCount = ShapeImage::kSlotCount;
constexpr int kImageSize = ShapeImage::kSize;
constexpr int kDataYBase = ShapeImage::kDataYBase;
constexpr int kEnhXBase = ShapeImage::kEnhXBase;
constexpr int kEnhYBase = ShapeImage::kEnhYBase;
constexpr int kDataCountSlot = ShapeImage::kDataCountSlot;
constexpr int kEnhCountSlot = ShapeImage::kEnhCountSlot;

// The file channel of both operations, open only while one of them runs.
FdStream shapeFile;

// The name as the file system takes it.
struct FileNameChars {
  explicit FileNameChars(const NameText& name) {
    std::memcpy(chars, name.Data(), static_cast<std::size_t>(name.Length()));
    chars[name.Length()] = '\0';
  }
  char chars[NameText::kCapacity + 1];
};

void PutSlot(ShapeImage& image, int slot, const Real6& value) {
  image.Put(slot, value);
}

Real6 GetSlot(const ShapeImage& image, int slot) {
  return image.Get(slot);
}

// No shape file holds a count the 60-entry columns cannot take.
std::int16_t LimitCount(std::int16_t count) {
  if (count < 0) return 0;
  return count > kColumnCapacity ? static_cast<std::int16_t>(kColumnCapacity) : count;
}

void FillImage(ShapeImage& image, const CoordColumn& dataX, const CoordColumn& dataY,
               const CoordColumn& enhX, const CoordColumn& enhY, std::int16_t nData,
               std::int16_t nEnh) {
  std::int16_t& i = workspace.pairIndex;
  for (i = 1; i <= kSlotCount; ++i) PutSlot(image, i, Real6{});
  for (i = 1; i <= nData; ++i) {
    PutSlot(image, i, dataX[i]);
    PutSlot(image, kDataYBase + i, dataY[i]);
  }
  if (nEnh > 0) {
    for (i = 1; i <= nEnh; ++i) {
      PutSlot(image, kEnhXBase + i, enhX[i]);
      PutSlot(image, kEnhYBase + i, enhY[i]);
    }
  }
  i = nEnh > 0 ? nEnh : nData > 0 ? nData : static_cast<std::int16_t>(kSlotCount);
  PutSlot(image, kDataCountSlot, CountToReal6(nData));
  PutSlot(image, kEnhCountSlot, CountToReal6(nEnh));
}

// Failures set ioStatus; the caller's check stops the program.
void CreateShapeFile(const char* name, bool toStandardOutput) {
  if (toStandardOutput || ioStatus != 0) return;
  if (int code = shapeFile.CreateForWriting(name); code != 0)
    SetIoStatus(static_cast<std::uint16_t>(code));
}

// Mended: a write the disk takes only in part is code 101, not a short file left behind.
void WriteImage(const ShapeImage& image, bool toStandardOutput) {
  if (ioStatus != 0) return;
  if (toStandardOutput) {
    StandardOutput().WriteRaw(image.bytes, kImageSize);  // behind all text written before it
    return;
  }
  int n = shapeFile.Write(image.bytes, kImageSize);
  if (n < 0) {
    SetIoStatus(static_cast<std::uint16_t>(-n));
  } else if (n < kImageSize) {
    SetIoStatus(io_code::kDiskFull);
  }
}

// Mended: opened for reading only, so a read-only shape file restores.
void OpenShapeFile(const char* name, bool fromStandardInput) {
  if (fromStandardInput || ioStatus != 0) return;
  if (int code = shapeFile.OpenForReading(name); code != 0)
    SetIoStatus(static_cast<std::uint16_t>(code));
}

// Up to the whole image; a shorter file leaves the rest of the image as it was (zero).
void ReadImage(ShapeImage& image, bool fromStandardInput) {
  if (ioStatus != 0) return;
  if (fromStandardInput) {
    StandardInput().ReadRaw(image.bytes, kImageSize);
    return;
  }
  for (int done = 0; done < kImageSize;) {
    int n = shapeFile.Read(image.bytes + done, kImageSize - done);
    if (n < 0) SetIoStatus(static_cast<std::uint16_t>(-n));
    if (n <= 0) return;
    done += n;
  }
}

// The standard channels stay open for the rest of the run.
void CloseShapeFile(bool standardChannel) {
  if (standardChannel || ioStatus != 0) return;
  if (int code = shapeFile.Close(); code != 0) SetIoStatus(static_cast<std::uint16_t>(code));
}

void PrintCounts(std::int16_t nData, std::int16_t nEnh) {
  TextChannel& out = StandardOutput();
  PutText(out, "N= ");
  PutInteger(out, nData);
  PutText(out, "  NN= ");
  PutInteger(out, nEnh);
  CheckIo(kStoreMessageSite);
}

void ClearColumns(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY) {
  std::int16_t& i = workspace.pairIndex;
  for (i = 1; i <= kColumnCapacity; ++i) {
    dataX[i] = Real6{};
    dataY[i] = Real6{};
    enhX[i] = Real6{};
    enhY[i] = Real6{};
  }
  i = kColumnCapacity;
}

void TakeColumns(const ShapeImage& image, CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX,
                 CoordColumn& enhY, std::int16_t nData, std::int16_t nEnh) {
  std::int16_t& i = workspace.pairIndex;
  for (i = 1; i <= nData; ++i) {
    dataX[i] = GetSlot(image, i);
    dataY[i] = GetSlot(image, kDataYBase + i);
  }
  if (nEnh > 0) {
    for (i = 1; i <= nEnh; ++i) {
      enhX[i] = GetSlot(image, kEnhXBase + i);
      enhY[i] = GetSlot(image, kEnhYBase + i);
    }
  }
  i = nEnh > 0 ? nEnh : nData > 0 ? nData : kColumnCapacity;
}

}  // namespace

// A 16-bit integer has at most 16 significant bits, so the conversion never rounds or fails.
Real6 CountToReal6(std::int16_t count) {
  return ToReal6(count, kCountToRealSite);
}

std::int16_t CountFromReal6(const Real6& value, FailureSite site) {
  return LowWord(RoundToInt32(ToExtended(value), site));
}

void StoreShape(const CoordColumn& dataX, const CoordColumn& dataY, const CoordColumn& enhX,
                const CoordColumn& enhY, std::int16_t nData, std::int16_t nEnh,
                const NameText& name) {
  const NameText fileName = name;  // the name as it stands when the store begins
  const bool toStandardOutput = fileName.Empty();
  nData = LimitCount(nData);
  nEnh = LimitCount(nEnh);
  ShapeImage image;
  FillImage(image, dataX, dataY, enhX, enhY, nData, nEnh);
  CreateShapeFile(FileNameChars(fileName).chars, toStandardOutput);
  CheckIo(kCreateSite);
  WriteImage(image, toStandardOutput);
  CheckIo(kWriteSite);
  CloseShapeFile(toStandardOutput);
  CheckIo(kStoreCloseSite);
  PrintCounts(nData, nEnh);
}

void RestoreShape(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                  std::int16_t& nData, std::int16_t& nEnh, const NameText& name) {
  const NameText fileName = name;
  const bool fromStandardInput = fileName.Empty();
  ClearColumns(dataX, dataY, enhX, enhY);
  OpenShapeFile(FileNameChars(fileName).chars, fromStandardInput);
  CheckIo(kOpenSite);
  ShapeImage image;
  ReadImage(image, fromStandardInput);
  CheckIo(kReadSite);
  CloseShapeFile(fromStandardInput);
  CheckIo(kRestoreCloseSite);
  nData = LimitCount(CountFromReal6(GetSlot(image, kDataCountSlot), kDataCountSite));
  nEnh = LimitCount(CountFromReal6(GetSlot(image, kEnhCountSlot), kEnhCountSite));
  TakeColumns(image, dataX, dataY, enhX, enhY, nData, nEnh);
}
