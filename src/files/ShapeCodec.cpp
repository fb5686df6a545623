/*
 * Packs a shape's columns and counts into the numbered slots of an image and unpacks them again.
 * Decoding settles the two counts first, since they decide how many column entries are copied,
 * then encodes the result and compares it with the input slot by slot. Both directions limit the
 * counts, which keeps the column loops within bounds.
 */
#include "files/ShapeCodec.h"

#include <cstdint>
#include <limits>

namespace {

// The count the program's restore takes from a stored real.
int RestoredCount(Extended value) {
  const Extended nearest = NearestIntegral(value);  // a tie to the even one
  // Both range checks must precede the narrowing to 32 bits, which could otherwise change the
  // value.
  if (nearest < std::numeric_limits<std::int32_t>::min()) return 0;
  if (nearest > std::numeric_limits<std::int32_t>::max()) return kColumnCapacity;
  const auto whole = static_cast<std::int32_t>(TruncateToInt64(nearest));
  // The low word is read as signed: 65546 gives 10, while 40000 gives -25536 and so a count of 0.
  const auto lowWord = static_cast<std::int16_t>(static_cast<std::uint16_t>(whole & 0xFFFF));
  return LimitedCount(lowWord);
}

StoredCount ReadCount(const Real6& slot) {
  StoredCount stored;
  stored.slot = slot;
  stored.value = ToExtended(slot);
  stored.count = RestoredCount(stored.value);
  // 12.4 restores as 12 and 61 as 60; neither equals its stored value, so both are invalid.
  stored.valid = stored.value == static_cast<Extended>(stored.count);
  return stored;
}

}  // namespace

int LimitedCount(int count) {
  if (count < 0) return 0;
  return count > kColumnCapacity ? kColumnCapacity : count;
}

// A 16-bit integer has at most 16 significant bits: the rounding keeps it exactly.
Real6 CountToReal6(std::int16_t count) {
  return *RoundToReal6(count);
}

ShapeImage EncodeShape(const ShapePoints& points) {
  ShapeImage image;  // every slot zero
  // Without the limit, entry 61 of data X would land in slot 61, the first of data Y.
  const int nData = LimitedCount(points.dataCount);
  const int nEnh = LimitedCount(points.enhCount);
  for (int i = 1; i <= nData; ++i) {
    image.Put(ShapeImage::kDataXBase + i, points.dataX[i]);
    image.Put(ShapeImage::kDataYBase + i, points.dataY[i]);
  }
  for (int i = 1; i <= nEnh; ++i) {
    image.Put(ShapeImage::kEnhXBase + i, points.enhX[i]);
    image.Put(ShapeImage::kEnhYBase + i, points.enhY[i]);
  }
  image.Put(ShapeImage::kDataCountSlot, CountToReal6(static_cast<std::int16_t>(nData)));
  image.Put(ShapeImage::kEnhCountSlot, CountToReal6(static_cast<std::int16_t>(nEnh)));
  return image;
}

DecodedShape DecodeShape(const ShapeImage& image) {
  DecodedShape decoded;
  decoded.data = ReadCount(image.Get(ShapeImage::kDataCountSlot));
  decoded.enh = ReadCount(image.Get(ShapeImage::kEnhCountSlot));
  ShapePoints& points = decoded.points;
  points.dataCount = decoded.data.count;
  points.enhCount = decoded.enh.count;
  for (int i = 1; i <= points.dataCount; ++i) {
    points.dataX[i] = image.Get(ShapeImage::kDataXBase + i);
    points.dataY[i] = image.Get(ShapeImage::kDataYBase + i);
  }
  for (int i = 1; i <= points.enhCount; ++i) {
    points.enhX[i] = image.Get(ShapeImage::kEnhXBase + i);
    points.enhY[i] = image.Get(ShapeImage::kEnhYBase + i);
  }
  // Encoding zeroes what lies past the counts, so leftover entries there show up as differences,
  // as does a count that was rounded or limited.
  const ShapeImage again = EncodeShape(points);
  for (int slot = 1; slot <= ShapeImage::kSlotCount; ++slot) {
    if (!(again.Get(slot) == image.Get(slot))) ++decoded.unkeptSlots;
  }
  return decoded;
}
