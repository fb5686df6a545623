#pragma once
// Whether a name as the program holds it can be given to the file system. A name that lost its
// end at its capacity, or that holds a NUL character (where the system's names end), would open
// another file than the one named: such a name is refused with 3, the code the system gives for
// a name it cannot use.

#include <string_view>

#include "runtime/FixedString.h"

inline constexpr const char* kNameTooLong = "the name is too long";
inline constexpr const char* kNameWithNul = "the name holds a NUL character";

// Why name cannot be used, or null when it can.
template <std::size_t Capacity>
const char* WhyUnusableName(const FixedString<Capacity>& name) {
  if (name.WasCut()) return kNameTooLong;
  if (name.View().find('\0') != std::string_view::npos) return kNameWithNul;
  return nullptr;
}
