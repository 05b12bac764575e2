/*
 * Reads a record's sync state from its metadata and number, changing nothing. The pending mark is
 * tested first and hides an earlier refusal, so no record counts as both awaiting sync and refused
 * before creation.
 */
#include "features/documents/domain/services/document_sync_marks.h"

#include "core/json/json_member.h"

namespace nelvo {

namespace {

// A JSON boolean true is required: a missing member, the string "true" or the number 1 reads as
// not pending.
bool markedPending(const CommercialDocumentRecord& record) {
    const Json* pending = findJsonMember(record.metadata, "pending_sync");
    return pending != nullptr && pending->is_boolean() && pending->get<bool>();
}

}  // namespace

std::optional<std::string> documentSyncFailure(const CommercialDocumentRecord& record) {
    if (markedPending(record)) {
        return std::nullopt;
    }
    const Json* error = findJsonMember(record.metadata, "sync_error");
    if (error == nullptr || !error->is_string() || error->get<std::string>().empty()) {
        return std::nullopt;
    }
    return error->get<std::string>();
}

bool documentAwaitsSync(const CommercialDocumentRecord& record) {
    if (markedPending(record)) {
        return true;
    }
    return record.documentNumber.starts_with("LOCAL-") && !documentSyncFailure(record);
}

bool documentRefusedBeforeCreated(const CommercialDocumentRecord& record) {
    return record.documentNumber.starts_with("LOCAL-") && documentSyncFailure(record).has_value();
}

}  // namespace nelvo
