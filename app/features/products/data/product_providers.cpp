/*
 * Builds the catalogue store over the database read from `appDatabaseProvider`; `make_shared`
 * needs the store's full type here.
 */
#include "features/products/data/product_providers.h"

#include "core/providers/foundation_providers.h"
#include "features/products/data/catalogue_local_store.h"

namespace nelvo {

const Provider<std::shared_ptr<CatalogueLocalStore>> catalogueLocalStoreProvider{
    "catalogueLocalStoreProvider",
    [](Ref& ref) { return std::make_shared<CatalogueLocalStore>(ref.read(appDatabaseProvider)); }};

}  // namespace nelvo
