#pragma once

#include "features/documents/domain/models/commercial_document_record.h"

#include <optional>
#include <string>

namespace nelvo {

// Why the service refused the document's last change: the reason its rejection left in the
// metadata ("sync_error"), while no newer local change waits to be sent.
std::optional<std::string> documentSyncFailure(const CommercialDocumentRecord& record);

// Whether a document still waits for the service: its metadata says "pending_sync", or the
// service never numbered it ("LOCAL-...") and did not refuse it either.
bool documentAwaitsSync(const CommercialDocumentRecord& record);

// A refused document the service never took: only editing (to send it again) and discarding make
// sense for it.
bool documentRefusedBeforeCreated(const CommercialDocumentRecord& record);

}  // namespace nelvo
