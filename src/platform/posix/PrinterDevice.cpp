/*
 * Names the null device as the printer, so whatever is written there is discarded.
 */
#include "platform/PrinterDevice.h"

const char* const kPrinterDevicePath = "/dev/null";
