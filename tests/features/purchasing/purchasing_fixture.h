/*
 * Builds the ground on which the purchasing and transfer screen tests run: it wires repositories
 * over the test database into a provider container, replaces the session, store and configuration
 * providers, and seeds branches, a supplier and products. Several overrides read the fixture's own
 * members when their provider is built, so a test changes a member before the first read or
 * invalidates the provider afterwards. Two static helpers let tests check the snack bars on view
 * and the drawing order of sheets. SetUp() ends by clearing the recorded requests, so a test
 * counts what it caused itself.
 */
#pragma once

#include "core/errors/nelvo_exception_handler.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"
#include "design_system/overlay/snack_bar.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "settings/presentation/store_config_provider.h"

#include "fake_operations.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <QWidget>

namespace nelvo::test {

inline constexpr char kPurchasingStore[] = "store-acme-main";

// The purchasing and transfer screens over real local tables, the operations and sale
// repositories and the fake service on loopback, signed in as the seeded owner. The store has two
// branches, two products and one supplier unless a test changes them.
class PurchasingScreenTest : public SignedInStoreTest {
protected:
    PurchasingScreenTest() : SignedInStoreTest(kPurchasingStore) {}

    void SetUp() override {
        // The base prepares the database, the client and the service used below. If it fails
        // fatally, this macro leaves SetUp() before any of them is touched.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<OperationsLocalDataSource>(database);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        // Refreshes get no catalogue products from here. The products in the local tables come
        // from addProduct().
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        posLocal = std::make_shared<PosLocalDataSource>(database);
        PosRepositoryCollaborators pos;
        pos.local = posLocal;
        posRepository = std::make_shared<PosRepository>(std::move(pos));
        container.overrideWithValue(operationsRepositoryProvider, repository);
        container.overrideWithValue(posRepositoryProvider, posRepository);
        // A closure instead of a fixed value, so that a test can empty `store` and invalidate the
        // provider to lose its store.
        container.overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
        // No branch is active, so lists are not narrowed to one from the start.
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWith(signedInSessionProvider, [this](Ref&) -> std::optional<AppSession> {
            AppSession session;
            session.token = "t";
            session.user.permissionCodes = permissions;
            // The session has a tenant only when a test names its currency. Otherwise the tenant
            // is absent as a whole, which covers the last fallback of the sheets.
            if (tenantCurrency) {
                session.tenant = TenantContextSnapshot{};
                session.tenant->currency = tenantCurrency;
            }
            return session;
        });
        container.overrideWith(storeConfigProvider, [this](Ref&) {
            StoreConfigSnapshot config;
            config.currency = currency;
            return config;
        });
        container.overrideWithValue(
            analyticsRepositoryProvider,
            std::make_shared<AnalyticsRepository>(
                std::make_shared<AnalyticsRemoteDataSource>(signedIn.client, signedIn.auth)));
        // What the application's handler of uncaught errors would show.
        container.overrideWithValue(
            nelvoExceptionHandlerProvider,
            std::make_shared<NelvoExceptionHandler>(
                [this](const QString& message) { centrallyShown << message; }, [](const QString&) {}));
        // Sends one empty list, so that whoever watches the stocks gets a value and does not stay
        // in loading.
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        runTask(local->replaceBranches(
            {Json{{"id", "b1"}, {"store_id", kPurchasingStore}, {"name", "Main"}},
             Json{{"id", "b2"}, {"store_id", kPurchasingStore}, {"name", "Harbour"}}}));
        runTask(
            local->replaceSuppliers({Json{{"id", "sup1"}, {"name", "Acme Supplies"}, {"is_active", true}}}));
        addProduct("p1", "Tea", "pc");
        // Coffee has no unit on purpose, for the tests of the fallback unit.
        addProduct("p2", "Coffee", std::nullopt);
        service.clearRequests();
    }

    // Writes straight to the local table and waits for it, so the product can be found as soon as
    // the call returns. A missing `unit` leaves the product without a base unit.
    void addProduct(const std::string& id, const std::string& name, std::optional<std::string> unit) {
        PosProduct product;
        product.id = id;
        product.storeId = kPurchasingStore;
        product.name = name;
        product.baseUnitCode = std::move(unit);
        runTask(posLocal->upsertProduct(product));
    }

    // The texts of the snack bars now over `widget`'s window, oldest first.
    static QStringList snackTexts(QWidget* widget) {
        QStringList texts;
        // Searches the whole window at any depth. A bar that is hidden but not yet deleted is
        // skipped, so it is not counted as shown.
        for (const SnackBar* bar : widget->window()->findChildren<SnackBar*>()) {
            if (bar->isVisible()) {
                texts << bar->text();
            }
        }
        return texts;
    }

    QStringList centrallyShown;
    // Whether `upper` is drawn over `lower`: their layers' order among the window's children.
    static bool stackedAbove(const QWidget* upper, const QWidget* lower) {
        const QWidget* window = upper->window();
        // Climbs to the direct child of the window that holds the widget and returns its place
        // among the children, where a later sibling is drawn over an earlier one. A widget outside
        // this window ends as null and gets -1. Two widgets in the same layer get equal places, so
        // neither is above the other.
        const auto layerOf = [window](const QWidget* widget) {
            while (widget && widget->parentWidget() != window) {
                widget = widget->parentWidget();
            }
            return window->children().indexOf(const_cast<QWidget*>(widget));
        };
        return layerOf(upper) > layerOf(lower);
    }

    // This and the next members are read by the closures of SetUp() whenever their provider is
    // built.
    std::optional<std::string> store = std::string(kPurchasingStore);
    std::optional<std::string> currency = std::string("USD");
    // The signed-in tenant's currency, when the store configuration names none.
    std::optional<std::string> tenantCurrency;
    // The rights to manage both areas, so a test about a viewer has to replace the list.
    std::vector<std::string> permissions{"tenant.purchases.manage", "tenant.transfers.manage"};
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
    std::shared_ptr<PosLocalDataSource> posLocal;
    std::shared_ptr<PosRepository> posRepository;
    // Declared last and therefore destroyed first, while the members that its overrides refer to
    // through `this` still exist.
    ProviderContainer container;
};

}  // namespace nelvo::test
