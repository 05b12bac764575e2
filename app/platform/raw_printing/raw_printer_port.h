#pragma once

// Qt-free: the Windows back end builds against this header alone. Printer names are UTF-8.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo {

// The platform's print system cannot be used at all (its library does not load).
class RawPrinterUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One raw job on an opened printer. The bytes pass the driver untouched. Destroying the job closes
// the printer; a job that was started but neither finished nor cancelled is cancelled then.
class RawPrintJob {
public:
    virtual ~RawPrintJob() = default;
    // Starts a document of raw data under `documentName`; false when the printer refuses it.
    virtual bool startDocument(const std::string& documentName) = 0;
    // True only when the printer took every byte.
    virtual bool writeAll(const unsigned char* data, std::size_t size) = 0;
    // Hands the document over for printing; false when the print system did not accept it.
    virtual bool finish() = 0;
    // Drops the document, so nothing of it prints.
    virtual void cancel() = 0;
};

// The print system behind raw receipt printing: the spooler on Windows, CUPS elsewhere.
class RawPrinterPort {
public:
    virtual ~RawPrinterPort() = default;
    // A job on the named printer, or null when no printer of that name opens.
    virtual std::unique_ptr<RawPrintJob> open(const std::string& printerName) = 0;
    // The system's default printer, or nothing when there is none.
    virtual std::optional<std::string> defaultPrinterName() = 0;
    // The printers the system knows, in no particular order, possibly with repeats.
    virtual std::vector<std::string> printerNames() = 0;
};

std::unique_ptr<RawPrinterPort> createPlatformRawPrinterPort();

}  // namespace nelvo
