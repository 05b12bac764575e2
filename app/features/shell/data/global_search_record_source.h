#pragma once

#include "core/state/provider.h"
#include "features/shell/domain/search_record_kind.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace nelvo {

// One record list of the global search. A list that cannot be read (still loading, refused by
// the service, no store chosen) answers with no rows; the search shows no error for it.
class GlobalSearchRecordSource {
public:
    virtual ~GlobalSearchRecordSource() = default;
    virtual SearchRecordKind kind() const = 0;
    // At most `limit` records whose search text contains `query` (trimmed, in lower case; empty:
    // the first records), in the list's own order.
    virtual QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) = 0;
};

using GlobalSearchRecordSources = std::vector<std::shared_ptr<GlobalSearchRecordSource>>;

// The record lists held in the local database (products, customers, sales), for the signed-in
// session's store. The lists of staff, suppliers, purchases, transfers, branches, tax profiles,
// exchange rates and documents join as their features provide them.
extern const Provider<GlobalSearchRecordSources> globalSearchRecordSourcesProvider;

}  // namespace nelvo
