#pragma once

#include "core/state/provider.h"
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "features/marketplace/data/repositories/marketplace_repository.h"

#include <memory>

namespace nelvo {

// One of each per state container, built from the database, the REST client and the session store
// as they are when first read.
extern const Provider<std::shared_ptr<MarketplaceLocalDataSource>> marketplaceLocalDataSourceProvider;
extern const Provider<std::shared_ptr<MarketplaceRemoteDataSource>> marketplaceRemoteDataSourceProvider;
// The repository follows the signed-in session: a sign-in to another tenant or store empties the
// snapshot and the drafts at once, not only at the next read.
extern const Provider<std::shared_ptr<MarketplaceRepository>> marketplaceRepositoryProvider;

}  // namespace nelvo
