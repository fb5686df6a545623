/*
 * Gives the printer device the path of the Windows null device, which discards all output.
 */
#include "platform/PrinterDevice.h"

const std::string_view kPrinterDevicePath = "NUL";
