#pragma once
// The 1536 bytes of a shape file: 256 six-byte reals ("slots", numbered from 1). Slots 1 to 60
// hold the data X column, 61 to 120 the data Y column, 121 to 180 the enhancement X column, 181
// to 240 the enhancement Y column, 241 the data count and 242 the enhancement count (as reals);
// every other slot is zero. Entry i of a column is in slot base + i.

#include <cstdint>
#include <cstring>

#include "numbers/Real6.h"

struct ShapeImage {
  static constexpr int kSlotSize = 6;
  static constexpr int kSlotCount = 256;
  static constexpr int kSize = kSlotSize * kSlotCount;  // 1536
  static constexpr int kDataXBase = 0;
  static constexpr int kDataYBase = 60;
  static constexpr int kEnhXBase = 120;
  static constexpr int kEnhYBase = 180;
  static constexpr int kDataCountSlot = 241;
  static constexpr int kEnhCountSlot = 242;

  std::uint8_t bytes[kSize] = {};

  void Put(int slot, const Real6& value) {
    std::memcpy(bytes + kSlotSize * (slot - 1), value.bytes.data(), kSlotSize);
  }
  Real6 Get(int slot) const {
    Real6 value;
    std::memcpy(value.bytes.data(), bytes + kSlotSize * (slot - 1), kSlotSize);
    return value;
  }
};
