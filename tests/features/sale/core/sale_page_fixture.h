#pragma once

#include "core/session/app_session.h"
#include "core/state/state.h"
#include "features/products/domain/inventory_stock_record.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "local_stores.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo::test {

// A state container over the real sale repository of a signed-in till, with the service behind it
// faked: store MAIN, no branch, nobody signed in for the screens and no branch stock rows.
class SalePageFixture : public PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        container.overrideWithValue(catalogueLocalStoreProvider, local);
        overrideLocalStoresBeside(container, local);
        container.overrideWithValue(posRemoteDataSourceProvider, remote);
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>());
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
    }

    ProviderContainer container;
};

}  // namespace nelvo::test
