#pragma once
// The printer "LPT1" stands for the null device here ("/dev/null", "NUL" on Windows): it opens,
// closes and reopens without fail, and nothing the program does ever writes to it.
extern const char* const kPrinterDevicePath;
