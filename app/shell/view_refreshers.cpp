#include "shell/view_refreshers.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/branches/presentation/branches_page.h"
#include "features/customers/presentation/pages/customers_page.h"
#include "features/customers/presentation/pages/debt_management_page.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/documents/presentation/pages/documents_page.h"
#include "features/marketplace/presentation/controllers/marketplace_actions.h"
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_page.h"
#include "features/operations/presentation/pages/suppliers_page.h"
#include "features/printing/presentation/printing_foundation_page.h"
#include "features/products/presentation/products_page.h"
#include "features/products/presentation/tax_profiles_page.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_data_actions.h"
#include "features/sale/presentation/pages/pos_page.h"

#include <type_traits>

namespace nelvo {

namespace {

// The sale page and the products page refresh themselves, so their controls show the refresh and
// their grids read the new catalogue; any other products page asks the data actions directly.
QCoro::Task<void> refreshProducts(ViewRefreshContext context) {
    if (auto* sale = qobject_cast<PosPage*>(context.shownPage)) {
        sale->handleRefresh();
        co_return;
    }
    // The products page runs its own refresh, so its Refresh action shows it running.
    if (auto* products = qobject_cast<ProductsPage*>(context.shownPage)) {
        products->refreshProducts();
        co_return;
    }
    const std::shared_ptr<PosDataActions> actions = context.container.read(posDataActionsProvider);
    QCoro::Task<bool> refreshing = actions->refreshProducts();
    co_await std::move(refreshing);
}

// The customers page refreshes itself, so its button shows the refresh and a second press waits
// for it; the debt page reads the device's customers again (it never asks the service); elsewhere
// the customers are pulled directly.
QCoro::Task<void> refreshCustomers(ViewRefreshContext context) {
    if (auto* page = qobject_cast<CustomersPage*>(context.shownPage)) {
        QCoro::Task<void> refreshing = page->refresh();
        co_await std::move(refreshing);
        co_return;
    }
    if (auto* page = qobject_cast<DebtManagementPage*>(context.shownPage)) {
        page->refresh();
        co_return;
    }
    const std::shared_ptr<PosDataActions> actions = context.container.read(posDataActionsProvider);
    QCoro::Task<bool> refreshing = actions->refreshCustomers();
    co_await std::move(refreshing);
}

// The documents page lists the active store's documents: its first page is pulled again. The
// shown page runs its own refresh, so its Refresh control shows it running and its sales are read
// again too.
QCoro::Task<void> refreshDocuments(ViewRefreshContext context) {
    if (auto* page = qobject_cast<DocumentsPage*>(context.shownPage)) {
        QCoro::Task<void> refreshing = page->refresh();
        co_await std::move(refreshing);
        co_return;
    }
    const std::shared_ptr<DocumentsActions> actions = context.container.read(documentsActionsProvider);
    QCoro::Task<void> refreshing = actions->refresh();
    co_await std::move(refreshing);
}

// The printing desk lists the store's sales: the shown desk refreshes as its own Refresh button
// does (its list reads again); elsewhere the sales are reloaded for whoever shows them.
QCoro::Task<void> refreshSalesDesk(ViewRefreshContext context) {
    if (auto* desk = qobject_cast<PrintingFoundationPage*>(context.shownPage)) {
        desk->refresh();
        co_return;
    }
    context.container.read(posDataActionsProvider)->refreshSales();
    co_return;
}

// The sync centre shows where the device's work stands: refreshing it is a sync by hand.
QCoro::Task<void> refreshSyncCentre(ViewRefreshContext context) {
    context.container.read(syncEngineControlsProvider)->manualSync("manual");
    co_return;
}

// The account centre shows the signed-in account: the session is read again from the service.
QCoro::Task<void> refreshAccountCentre(ViewRefreshContext context) {
    QCoro::Task<void> refreshing =
        context.container.notifier(authControllerProvider)->refreshPermissionsSilently();
    co_await std::move(refreshing);
}

// The operations pages reload their lists from the service through the operations actions.
template <QCoro::Task<void> (OperationsActions::*refresh)()>
QCoro::Task<void> refreshOperations(ViewRefreshContext context) {
    const std::shared_ptr<OperationsActions> actions = context.container.read(operationsActionsProvider);
    QCoro::Task<void> refreshing = ((*actions).*refresh)();
    co_await std::move(refreshing);
}

// A page that refreshes itself runs the refresh of its own button, so the button shows it and a
// second press waits for it; elsewhere its lists are pulled through the operations actions.
template <typename Page, QCoro::Task<void> (OperationsActions::*refresh)()>
QCoro::Task<void> refreshOwnPageOrOperations(ViewRefreshContext context) {
    if (auto* page = qobject_cast<Page*>(context.shownPage)) {
        if constexpr (std::is_void_v<decltype(page->refresh())>) {
            page->refresh();
        } else {
            QCoro::Task<void> refreshing = page->refresh();
            co_await std::move(refreshing);
        }
        co_return;
    }
    QCoro::Task<void> refreshing = refreshOperations<refresh>(context);
    co_await std::move(refreshing);
}

// The shown marketplace page refreshes as its own button does, so a failure is shown there; elsewhere
// the marketplace is pulled through its actions.
QCoro::Task<void> refreshMarketplace(ViewRefreshContext context) {
    if (auto* page = qobject_cast<MarketplacePage*>(context.shownPage)) {
        QCoro::Task<void> refreshing = page->refresh();
        co_await std::move(refreshing);
        co_return;
    }
    const std::shared_ptr<MarketplaceActions> actions = context.container.read(marketplaceActionsProvider);
    QCoro::Task<void> refreshing = actions->refreshAll();
    co_await std::move(refreshing);
}

QCoro::Task<void> refreshAnalytics(ViewRefreshContext context) {
    QCoro::Task<void> refreshing = context.container.notifier(analyticsSnapshotProvider)->refresh();
    co_await std::move(refreshing);
}

// The tax profiles page refreshes itself, so it shows the refresh under way; elsewhere the list is
// read again by whoever watches it.
QCoro::Task<void> refreshTaxProfiles(ViewRefreshContext context) {
    if (auto* page = qobject_cast<TaxProfilesPage*>(context.shownPage)) {
        page->refresh();
        co_return;
    }
    context.container.invalidate(taxProfilesProvider);
}

// The page reloads through the provider it watches.
template <const auto* provider>
QCoro::Task<void> invalidateOnly(ViewRefreshContext context) {
    context.container.invalidate(*provider);
    co_return;
}

}  // namespace

const std::map<ViewRefreshTarget, ViewRefresher>& viewRefreshers() {
    static const std::map<ViewRefreshTarget, ViewRefresher> table{
        {ViewRefreshTarget::products, refreshProducts},
        {ViewRefreshTarget::customers, refreshCustomers},
        {ViewRefreshTarget::inventory,
         refreshOwnPageOrOperations<InventoryPage, &OperationsActions::refreshInventory>},
        {ViewRefreshTarget::suppliers,
         refreshOwnPageOrOperations<SuppliersPage, &OperationsActions::refreshSuppliers>},
        {ViewRefreshTarget::purchases, refreshOperations<&OperationsActions::refreshPurchases>},
        {ViewRefreshTarget::transfers, refreshOperations<&OperationsActions::refreshTransfers>},
        {ViewRefreshTarget::branches,
         refreshOwnPageOrOperations<BranchesPage, &OperationsActions::refreshBranches>},
        {ViewRefreshTarget::documents, refreshDocuments},
        {ViewRefreshTarget::syncCentre, refreshSyncCentre},
        {ViewRefreshTarget::accountCentre, refreshAccountCentre},
        {ViewRefreshTarget::sales, refreshSalesDesk},
        {ViewRefreshTarget::analytics, refreshAnalytics},
        {ViewRefreshTarget::marketplace, refreshMarketplace},
        {ViewRefreshTarget::operationalAlerts, invalidateOnly<&operationalAlertsProvider>},
        {ViewRefreshTarget::exchangeRates, invalidateOnly<&exchangeRatesProvider>},
        {ViewRefreshTarget::taxProfiles, refreshTaxProfiles},
    };
    return table;
}

bool runViewRefresher(ViewRefreshTarget target, ViewRefreshContext context, QObject* owner) {
    const auto& table = viewRefreshers();
    const auto entry = table.find(target);
    if (entry == table.end()) {
        return false;
    }
    // A failure is not the bar's to show; it is logged as an uncaught one.
    startGuarded(owner, entry->second(context), {}, {}, "view.refresh");
    return true;
}

}  // namespace nelvo
