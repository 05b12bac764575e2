/*
 * Provides a shared SalePeriodReader built on the database that appDatabaseProvider gives.
 */
#include "features/sale/presentation/controllers/sale_period_providers.h"

#include "core/providers/foundation_providers.h"

namespace nelvo {

const Provider<std::shared_ptr<SalePeriodReader>> salePeriodReaderProvider{
    "salePeriodReaderProvider",
    [](Ref& ref) { return std::make_shared<SalePeriodReader>(ref.read(appDatabaseProvider)); }};

}  // namespace nelvo
