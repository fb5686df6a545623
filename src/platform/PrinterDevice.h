#pragma once
// The printer "LPT1" stands for the null device here: it opens, closes and reopens without
// fail, and nothing the program does ever writes to it.
inline constexpr const char* kPrinterDevicePath = "/dev/null";
