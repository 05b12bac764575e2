/*
 * Holds the application's fixed route table and turns it into the definitions the router matches
 * against. The table is made once, from a written list plus one entry per configured feature that
 * has no page of its own. Building the routes binds each entry's page name to the given page
 * provider, so a page is made only when its route's builder is called.
 */
#include "core/router/app_routes.h"

#include "core/app_config/nelvo_app_config.h"

#include <QSet>

namespace nelvo {

namespace {

// Order matters where two patterns fit the same path, because the router takes the first match.
// "/staff/roles" must stand before "/staff/:id", or it would open the details page with the id
// "roles". Patterns with different numbers of segments, such as "/pos/checkout" and "/pos", never
// compete, so their order is free.
std::vector<AppRouteEntry> makeEntries() {
    std::vector<AppRouteEntry> entries{
        {"/login", "LoginPage", false},
        {"/register", "RegistrationPage", false},
        {"/change-password", "ChangePasswordPage", false},
        {"/access-denied", "AccessDeniedPage", true},
        {"/account", "AccountCenterPage", true},
        {"/dashboard", "DashboardPage", true},
        {"/pos/checkout", "CheckoutPage", true},
        {"/pos", "PosPage", true},
        {"/inventory", "InventoryPage", true},
        {"/products", "ProductsPage", true},
        {"/products/editor", "ProductEditorPage", true},
        {"/products/catalog-import", "CatalogImportPage", true},
        {"/barcodes", "BarcodeManagerPage", true},
        {"/barcodes/tester", "BarcodeScanTesterPage", true},
        {"/customers", "CustomersPage", true},
        {"/debt", "DebtManagementPage", true},
        {"/staff", "StaffPage", true},
        {"/staff/roles", "StaffRolesPage", true},
        {"/staff/permissions", "StaffPermissionsPage", true},
        {"/staff/activity", "StaffActivityPage", true},
        {"/staff/:id", "StaffDetailsPage", true},
        {"/invoices", "DocumentsPage", true},
        {"/suppliers", "SuppliersPage", true},
        {"/purchases", "PurchasesPage", true},
        {"/transfers", "TransfersPage", true},
        {"/branches", "BranchesPage", true},
        {"/market", "MarketplacePage", true},
        {"/reports", "ReportsPage", true},
        {"/exchange-rates", "ExchangeRatesPage", true},
        {"/alerts", "AlertsPage", true},
        {"/payments", "PaymentsAnalyticsPage", true},
        {"/sync", "SyncCenterPage", true},
        {"/sync/history", "SyncHistoryPage", true},
        {"/sync/pending", "SyncPendingPage", true},
        {"/sync/failed", "SyncFailedPage", true},
        {"/sync/diagnostics", "SyncDiagnosticsPage", true},
        {"/sync/settings", "SyncAdvancedSettingsPage", true},
        {"/printing", "PrintingFoundationPage", true},
        {"/settings/printing", "PrintingSettingsPage", true},
        {"/settings/checkout", "CheckoutSettingsPage", true},
        {"/settings", "SettingsPage", true},
        {"/security", "SecurityCenterPage", true},
        {"/security/devices", "SecurityDevicesPage", true},
        {"/security/sessions", "SecuritySessionsPage", true},
        {"/tax-profiles", "TaxProfilesPage", true},
        {"/settings/document-types", "DocTypeSettingsPage", true},
        {"/cash-drawer", "CashDrawerPage", true},
        {"/data-transfer", "DataTransferPage", true},
        {"/settings/home-widgets", "HomeWidgetsPreviewPage", true},
        {"/notification-preferences", "NotificationPreferencesScreen", true},
    };
    // Feature ids, without the leading slash, that get no placeholder. An id left out here whose
    // path is already in the list above gains a second entry, but the earlier one still wins the
    // match.
    static const QSet<QString> ownPages{
        "dashboard", "account", "pos",       "inventory", "suppliers", "purchases", "transfers",
        "branches",  "market",  "customers", "staff",     "invoices",  "reports",   "exchange-rates",
        "alerts",    "sync",    "printing",  "settings",  "security",  "debt",      "tax-profiles"};
    // Paths of placeholder routes must outlive the table; keep them in one static list.
    static std::vector<QByteArray> placeholderPaths;
    placeholderPaths.clear();
    for (const NelvoFeature& feature : NelvoAppConfig::features()) {
        if (!ownPages.contains(feature.id)) {
            // The feature's id becomes its path: an id "loyalty" would give "/loyalty".
            placeholderPaths.push_back(("/" + feature.id).toUtf8());
        }
    }
    // The entries keep bare pointers into these byte arrays, so the list must not be cleared or
    // changed once this loop has run.
    for (const QByteArray& path : placeholderPaths) {
        entries.push_back({path.constData(), "FeaturePlaceholderPage", true});
    }
    return entries;
}

}  // namespace

const std::vector<AppRouteEntry>& appRouteEntries() {
    // The static limits makeEntries() to one run. A second run would clear the placeholder paths
    // and leave the pointers in the first table dangling.
    static const std::vector<AppRouteEntry> entries = makeEntries();
    return entries;
}

// May be called more than once: each call builds fresh definitions from the same table, in table
// order.
std::vector<RouteDefinition> buildAppRoutes(PageProvider pages) {
    std::vector<RouteDefinition> routes;
    for (const AppRouteEntry& entry : appRouteEntries()) {
        const QString page = QString::fromLatin1(entry.page);
        // The builder captures the provider and the page name by value, since it outlives this
        // call and its local variables. The route state is passed in later, when the page is
        // built.
        routes.push_back({RoutePattern(QString::fromUtf8(entry.path)),
                          [pages, page](const RouteState& state) { return pages(page, state); },
                          entry.insideShell});
    }
    return routes;
}

}  // namespace nelvo
