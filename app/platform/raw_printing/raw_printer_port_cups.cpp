// CUPS back end of raw printing, for every platform but Windows.
#ifndef _WIN32

#include "platform/raw_printing/raw_printer_port.h"

#include <cups/cups.h>

#include <sys/socket.h>

namespace nelvo {

namespace {

constexpr int kConnectTimeoutMs = 30000;

// A connection of its own to the scheduler (CUPS_SERVER, else the system's), so that a broken
// job request never leaves the shared default connection half-used.
http_t* connectToScheduler() {
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                        nullptr);
}

class CupsRawPrintJob final : public RawPrintJob {
public:
    explicit CupsRawPrintJob(std::string printer) : printer_(std::move(printer)) {}
    ~CupsRawPrintJob() override {
        if (jobId_ != 0 && !finished_) {
            cancel();
        }
        if (http_) {
            httpClose(http_);
        }
    }

    bool startDocument(const std::string& documentName) override {
        http_ = connectToScheduler();
        if (!http_) {
            return false;
        }
        jobId_ = cupsCreateJob(http_, printer_.c_str(), documentName.c_str(), 0, nullptr);
        if (jobId_ == 0) {
            return false;
        }
        if (cupsStartDocument(http_, printer_.c_str(), jobId_, documentName.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            cancel();
            return false;
        }
        return true;
    }

    bool writeAll(const unsigned char* data, std::size_t size) override {
        return http_ && jobId_ != 0 &&
               cupsWriteRequestData(http_, reinterpret_cast<const char*>(data), size) == HTTP_STATUS_CONTINUE;
    }

    bool finish() override {
        if (!http_ || jobId_ == 0) {
            return false;
        }
        finished_ = cupsFinishDocument(http_, printer_.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        return finished_;
    }

    void cancel() override {
        if (jobId_ == 0) {
            return;
        }
        // The job's own connection may sit in the middle of the document request that failed.
        if (http_t* control = connectToScheduler()) {
            cupsCancelJob2(control, printer_.c_str(), jobId_, 0);
            httpClose(control);
        }
        jobId_ = 0;
    }

private:
    std::string printer_;
    http_t* http_ = nullptr;
    int jobId_ = 0;
    bool finished_ = false;
};

class CupsRawPrinterPort final : public RawPrinterPort {
public:
    std::unique_ptr<RawPrintJob> open(const std::string& printerName) override {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.c_str(), nullptr);
        if (!dest) {
            return nullptr;
        }
        cupsFreeDests(1, dest);
        return std::make_unique<CupsRawPrintJob>(printerName);
    }

    std::optional<std::string> defaultPrinterName() override {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest) {
            return std::nullopt;
        }
        std::optional<std::string> name;
        if (dest->name) {
            name = dest->name;
        }
        cupsFreeDests(1, dest);
        return name;
    }

    std::vector<std::string> printerNames() override {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            // Instances are saved option sets of a queue, not printers of their own.
            if (dests[i].name && !dests[i].instance) {
                names.emplace_back(dests[i].name);
            }
        }
        cupsFreeDests(count, dests);
        return names;
    }
};

}  // namespace

std::unique_ptr<RawPrinterPort> createPlatformRawPrinterPort() {
    return std::make_unique<CupsRawPrinterPort>();
}

}  // namespace nelvo

#endif  // !_WIN32
