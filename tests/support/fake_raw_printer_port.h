#pragma once

#include "platform/raw_printing/raw_printer_port.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nelvo::test {

// A print system in memory: the printers that exist, the default, and a record of every open and
// job, so tests see exactly what a printer would have received.
class FakeRawPrinterPort final : public RawPrinterPort {
public:
    struct Job {
        std::string printer;
        std::string documentName;
        QByteArray bytes;
        bool started = false;
        bool finished = false;
        bool cancelled = false;
    };

    std::set<std::string> printers;
    std::optional<std::string> defaultPrinter;
    bool refuseDocument = false;                // startDocument fails
    std::optional<std::size_t> failWriteAfter;  // a write takes this many bytes at most, then fails
    bool refuseFinish = false;

    std::vector<std::string> opened;  // every name open() was asked for, in order
    int defaultLookups = 0;
    std::vector<std::shared_ptr<Job>> jobs;

    std::unique_ptr<RawPrintJob> open(const std::string& printerName) override {
        opened.push_back(printerName);
        if (!printers.count(printerName)) {
            return nullptr;
        }
        auto job = std::make_shared<Job>();
        job->printer = printerName;
        jobs.push_back(job);
        return std::make_unique<FakeJob>(*this, job);
    }
    std::optional<std::string> defaultPrinterName() override {
        ++defaultLookups;
        return defaultPrinter;
    }
    std::vector<std::string> printerNames() override { return listed; }

    std::vector<std::string> listed;  // what printerNames() reports, repeats and order as given

    // The bytes of the one finished job; empty when there is none or more than one.
    QByteArray printedBytes() const {
        const Job* only = nullptr;
        for (const auto& job : jobs) {
            if (job->finished) {
                if (only) {
                    return {};
                }
                only = job.get();
            }
        }
        return only ? only->bytes : QByteArray();
    }

private:
    class FakeJob final : public RawPrintJob {
    public:
        FakeJob(FakeRawPrinterPort& port, std::shared_ptr<Job> job) : port_(port), job_(std::move(job)) {}
        bool startDocument(const std::string& documentName) override {
            job_->documentName = documentName;
            job_->started = !port_.refuseDocument;
            return job_->started;
        }
        bool writeAll(const unsigned char* data, std::size_t size) override {
            const std::size_t taken = port_.failWriteAfter ? std::min(*port_.failWriteAfter, size) : size;
            job_->bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(taken));
            return !port_.failWriteAfter;
        }
        bool finish() override {
            job_->finished = !port_.refuseFinish;
            return job_->finished;
        }
        void cancel() override { job_->cancelled = true; }

    private:
        FakeRawPrinterPort& port_;
        std::shared_ptr<Job> job_;
    };
};

}  // namespace nelvo::test
