#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The transfer note the service issues for a transfer.
struct StockTransferDocumentRecord {
    std::string documentType{};
    std::string documentNumber{};
    std::string status{};

    static StockTransferDocumentRecord fromApi(const Json& json);

    bool operator==(const StockTransferDocumentRecord&) const = default;
};

struct StockTransferLineRecord {
    std::string id{};
    std::string storeProductId{};
    double requestedQuantity = 0;
    double dispatchedQuantity = 0;

    static StockTransferLineRecord fromApi(const Json& json);

    bool operator==(const StockTransferLineRecord&) const = default;
};

// A move of stock from one branch of the store to another. None of the readers fails.
struct StockTransferRecord {
    std::string id{};
    std::string transferNumber{};
    std::string status{};
    std::string fromBranchId{};
    std::string toBranchId{};
    std::optional<std::string> fromBranchName{};
    std::optional<std::string> toBranchName{};
    // None when the member is missing or null; an object of any content (an empty one included)
    // is a document.
    std::optional<StockTransferDocumentRecord> document{};
    std::vector<StockTransferLineRecord> lines{};
    std::optional<DateTime> requestedAt{};

    static StockTransferRecord fromApi(const Json& json);

    bool operator==(const StockTransferRecord&) const = default;
};

}  // namespace nelvo
