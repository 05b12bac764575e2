#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// A key-value store of JSON payloads for what a feature shows when the service cannot be reached
// (the cached tenant insights, from which the sale data also takes the store's currency).
template <template <class> class F>
struct FeatureCacheColumns {
    static constexpr std::string_view getter = "featureCacheEntries";
    static constexpr std::string_view primaryKey = "key";

    F<std::string> key{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = FeatureCacheColumns;
        return std::tuple{
            column("key", &S::key),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const FeatureCacheColumns&) const = default;
};

using FeatureCacheEntry = FeatureCacheColumns<RowField>;
using FeatureCacheEntriesCompanion = FeatureCacheColumns<CompanionField>;
using FeatureCacheEntriesTable = Table<FeatureCacheEntry>;
extern template class Table<FeatureCacheEntry>;

}  // namespace nelvo::db
