#include "platform/PrinterDevice.h"

const char* const kPrinterDevicePath = "NUL";
