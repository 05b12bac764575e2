/*
 * Joins tenant, store and branch into one text, or gives an empty one when tenant or store is
 * missing.
 */
#include "features/sync/domain/realtime_scope_key.h"

namespace nelvo {

std::string realtimeScopeKey(const std::optional<AppSession>& session) {
    if (!session || session->scope != "tenant" || !session->tenant || session->tenant->code.empty() ||
        !session->store || session->store->id.empty()) {
        return {};
    }
    // A missing branch keeps the last separator: "t1::7::".
    const std::string branch = session->branch ? session->branch->id : std::string();
    return session->tenant->code + "::" + session->store->id + "::" + branch;
}

}  // namespace nelvo
