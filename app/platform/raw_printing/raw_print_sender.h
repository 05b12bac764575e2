#pragma once

// Qt-free.

#include "platform/raw_printing/raw_printer_port.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The receipt printer model tried when none is configured, before the system default.
inline constexpr std::string_view kFallbackReceiptPrinter = "RONGTA 80mm Series Printer";

// The printers to try, in order: a configured name (trimmed) alone; otherwise the fallback model
// and then the system default, without blanks or repeats.
std::vector<std::string> receiptPrinterCandidates(std::string_view configuredName,
                                                  const std::optional<std::string>& systemDefault);

// Sends one raw job to the first candidate that opens (the system default is asked for only when
// no printer is configured). Result: the name of the printer that took every byte, or nothing.
// A job that fails after the printer opened is cancelled, not ended, so a half-sent receipt never
// prints (and then prints again when the user retries); it is not tried on the next candidate.
// RawPrinterUnavailable from the port reaches the caller.
std::optional<std::string> sendRawJob(RawPrinterPort& port, std::string_view configuredName,
                                      const std::vector<unsigned char>& bytes,
                                      const std::string& documentName);

}  // namespace nelvo
