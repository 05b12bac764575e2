#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string>

namespace nelvo {

// The kinds of create that end as a draft when the service cannot take them.
inline constexpr const char* kPurchaseOrderDraft = "purchase_order";
inline constexpr const char* kPurchaseEntryDraft = "purchase_entry";
inline constexpr const char* kTransferDraft = "transfer";

// A create kept on this device because the service could not take it. Drafts are listed and
// deleted by the user; nothing sends them again.
struct OperationDraftRecord {
    std::string id{};  // a version 4 UUID made on the device
    std::string type{};
    std::string title{};
    std::string status = "draft";
    Json payload = Json::object();  // the request body as the caller gave it
    std::optional<std::string> branchId{};
    DateTime updatedAt{};

    bool operator==(const OperationDraftRecord&) const = default;
};

// How a create that may end as a draft finished, so a screen can say which happened.
template <class Record>
struct OperationMutationResult {
    enum class Outcome { savedOnService, keptAsDraft };

    Outcome outcome = Outcome::savedOnService;
    std::optional<Record> record{};               // the created document, when the service took it
    std::optional<OperationDraftRecord> draft{};  // the stored draft, when it did not

    bool savedOnService() const { return outcome == Outcome::savedOnService; }
    bool keptAsDraft() const { return outcome == Outcome::keptAsDraft; }
};

}  // namespace nelvo
