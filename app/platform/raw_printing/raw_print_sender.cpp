#include "platform/raw_printing/raw_print_sender.h"

#include "core/text/unicode_trim.h"

#include <algorithm>

namespace nelvo {

std::vector<std::string> receiptPrinterCandidates(std::string_view configuredName,
                                                  const std::optional<std::string>& systemDefault) {
    const std::string_view configured = trimUnicodeWhitespace(configuredName);
    if (!configured.empty()) {
        return {std::string(configured)};
    }
    std::vector<std::string> names;
    const auto add = [&](std::string_view name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.emplace_back(name);
        }
    };
    add(kFallbackReceiptPrinter);
    if (systemDefault) {
        add(trimUnicodeWhitespace(*systemDefault));
    }
    return names;
}

std::optional<std::string> sendRawJob(RawPrinterPort& port, std::string_view configuredName,
                                      const std::vector<unsigned char>& bytes,
                                      const std::string& documentName) {
    const bool configured = !trimUnicodeWhitespace(configuredName).empty();
    const std::vector<std::string> candidates =
        receiptPrinterCandidates(configuredName, configured ? std::nullopt : port.defaultPrinterName());
    for (const std::string& name : candidates) {
        std::unique_ptr<RawPrintJob> job = port.open(name);
        if (!job) {
            continue;
        }
        if (!job->startDocument(documentName)) {
            return std::nullopt;
        }
        if (!job->writeAll(bytes.data(), bytes.size()) || !job->finish()) {
            job->cancel();
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

}  // namespace nelvo
