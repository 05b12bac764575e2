/*
 * Defines the provider whose value is the print system port that the platform factory creates.
 */
#include "features/printing/services/raw_printer_port_provider.h"

namespace nelvo {

const Provider<std::shared_ptr<RawPrinterPort>> rawPrinterPortProvider{
    "rawPrinterPortProvider",
    [](Ref&) -> std::shared_ptr<RawPrinterPort> { return createPlatformRawPrinterPort(); }};

}  // namespace nelvo
