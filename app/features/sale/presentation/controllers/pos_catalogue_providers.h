#pragma once

#include "core/state/family.h"
#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "features/products/products.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class ProductSearchIndex;

// Every local product of the active store, inactive ones included, unfiltered, with the branch
// stock merged in (the stored figures while the branch stocks load); empty without a store.
extern const FutureProvider<std::vector<PosProduct>> productCatalogIndexProvider;
// The active store's search index (null without a store): the products page filters, counts and
// suggests over it without decoding a row. Invalidated with productCatalogIndexProvider.
extern const FutureProvider<std::shared_ptr<const ProductSearchIndex>> productSearchIndexProvider;
// One local product with the branch stock projected into it; none for an empty id or no row.
// Catalogue writes and refreshes invalidate the whole family.
extern const Family<FutureProvider<std::optional<PosProduct>>, std::string> productByIdProvider;
// Every local sale of the active store; empty without a store.
extern const FutureProvider<std::vector<PosSaleRecord>> salesHistoryIndexProvider;
// The customer search text; kept while the application runs.
extern const NotifierProvider<PosStateNotifier<std::string>> customerQueryProvider;
// The active store's tax profiles, read from the service (there is no local copy); empty without
// a store. Lasts until invalidated or the store changes.
extern const FutureProvider<std::vector<PosTaxProfile>> taxProfilesProvider;

}  // namespace nelvo
