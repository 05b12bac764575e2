#pragma once

#include "core/state/provider.h"
#include "platform/raw_printing/raw_printer_port.h"

#include <memory>

namespace nelvo {

// The print system that receipts and test pages go to: the spooler on Windows, CUPS elsewhere.
// Tests put a print system in memory in its place.
extern const Provider<std::shared_ptr<RawPrinterPort>> rawPrinterPortProvider;

}  // namespace nelvo
