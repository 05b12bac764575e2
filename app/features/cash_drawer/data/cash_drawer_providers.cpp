/*
 * Wires the cash drawer client to the API client and to a callback over the container; the
 * callback answers no session once the container is disposed, which makes the client's calls fail
 * as signed out.
 */
#include "features/cash_drawer/data/cash_drawer_providers.h"

#include "core/providers/foundation_providers.h"
#include "features/sale/sale.h"

namespace nelvo {

const Provider<std::shared_ptr<CashDrawerRemoteDataSource>> cashDrawerRemoteDataSourceProvider{
    "cashDrawerRemoteDataSourceProvider", [](Ref& ref) {
        ProviderContainer* container = &ref.container();
        return std::make_shared<CashDrawerRemoteDataSource>(
            ref.read(nelvoApiClientProvider), [container]() -> std::optional<AppSession> {
                if (container->isDisposed()) {
                    return std::nullopt;
                }
                return container->read(signedInSessionProvider);
            });
    }};

}  // namespace nelvo
