#include "database/tables/feature_cache_entries.h"

namespace nelvo::db {

template class Table<FeatureCacheEntry>;

}  // namespace nelvo::db
