/*
 * Builds the customer store on the container's database; no clock is passed, so the store takes
 * its default system clock.
 */
#include "features/customers/data/customer_providers.h"

#include "core/providers/foundation_providers.h"
#include "features/customers/data/customer_local_store.h"

namespace nelvo {

const Provider<std::shared_ptr<CustomerLocalStore>> customerLocalStoreProvider{
    "customerLocalStoreProvider",
    [](Ref& ref) { return std::make_shared<CustomerLocalStore>(ref.read(appDatabaseProvider)); }};

}  // namespace nelvo
