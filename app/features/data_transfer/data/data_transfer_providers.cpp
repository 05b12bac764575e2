/*
 * Wires the data transfer client to the API client and to a reader that looks the session up again
 * on each call, so a later sign-in or sign-out takes effect without rebuilding the client.
 */
#include "features/data_transfer/data/data_transfer_providers.h"

#include "core/network/nelvo_api_client_provider.h"
#include "core/state/state.h"
#include "features/auth/auth.h"

namespace nelvo {

const Provider<std::shared_ptr<DataTransferRemoteDataSource>> dataTransferRemoteDataSourceProvider{
    "dataTransferRemoteDataSourceProvider", [](Ref& ref) {
        ProviderContainer* container = &ref.container();
        return std::make_shared<DataTransferRemoteDataSource>(
            ref.read(nelvoApiClientProvider), [container]() -> std::optional<AppSession> {
                // A disposed container is not read; answering no session makes the data source
                // fail with its sign-in error.
                if (container->isDisposed()) {
                    return std::nullopt;
                }
                const auto state = container->read(authControllerProvider);
                const std::optional<AppSession>* session = state.valueOrNull();
                return session ? *session : std::nullopt;
            });
    }};

}  // namespace nelvo
