/*
 * Holds the table of navigation features and decides for each one whether a session sees it and
 * what it is called. Visibility comes from an access predicate or a role list in the table entry.
 * A label goes from the id to a catalogue key and from there to the accessor that returns the
 * translated text, with a literal as the fallback. The id ties these steps together, so renaming
 * one means changing the table, the key map and possibly the literals.
 */
#include "core/app_config/nelvo_app_config.h"

#include "core/access/access_control.h"
#include "l10n/app_localizations.h"

#include <QHash>

#include <string>

namespace nelvo {

bool NelvoFeature::isVisible(SessionRef session) const {
    // A predicate settles the answer alone, so roles set on the same feature would be ignored.
    if (predicate) {
        return predicate(session);
    }
    if (!roles.isEmpty()) {
        // Roles are kept as QString while session codes are compared as std::string, hence the
        // conversion. The span below only refers to this vector, which lives until hasAnyRole has
        // returned.
        std::vector<std::string> codes;
        for (const QString& role : roles) {
            codes.push_back(role.toStdString());
        }
        return hasAnyRole(session, std::span<const std::string>(codes));
    }
    // The session is not looked at here, so a feature such as "dashboard" is visible even without
    // one.
    return true;
}

// Looks the id up in a map built on the first call. "account" and "security" have no entry, which
// is what sends them to labelLiteral.
QString NelvoFeature::labelKey() const {
    static const QHash<QString, QString> keys{
        {QStringLiteral("dashboard"), QStringLiteral("navDashboard")},
        {QStringLiteral("pos"), QStringLiteral("navPointOfSale")},
        {QStringLiteral("inventory"), QStringLiteral("navInventory")},
        {QStringLiteral("customers"), QStringLiteral("navCustomers")},
        {QStringLiteral("invoices"), QStringLiteral("navInvoices")},
        {QStringLiteral("suppliers"), QStringLiteral("navSuppliers")},
        {QStringLiteral("purchases"), QStringLiteral("navPurchases")},
        {QStringLiteral("transfers"), QStringLiteral("navTransfers")},
        {QStringLiteral("branches"), QStringLiteral("appconfigBranches")},
        {QStringLiteral("staff"), QStringLiteral("appconfigStaff")},
        {QStringLiteral("debt"), QStringLiteral("customersDebt")},
        {QStringLiteral("market"), QStringLiteral("navMarket")},
        {QStringLiteral("reports"), QStringLiteral("navReports")},
        {QStringLiteral("alerts"), QStringLiteral("navAlerts")},
        {QStringLiteral("payments"), QStringLiteral("shellPayments")},
        {QStringLiteral("exchange-rates"), QStringLiteral("navExchangeRates")},
        {QStringLiteral("sync"), QStringLiteral("navSync")},
        {QStringLiteral("printing"), QStringLiteral("navPrinting")},
        {QStringLiteral("settings"), QStringLiteral("navSettings")},
    };
    // An id without an entry yields a default-constructed, empty QString.
    return keys.value(id);
}

QString NelvoFeature::label(const AppLocalizations& t) const {
    using Accessor = QString (AppLocalizations::*)() const;
    // The map holds member pointers rather than texts, so one static map serves every language and
    // the catalogue is chosen at the call. Each key returned by labelKey needs an entry here;
    // without one the label silently falls back to the literal.
    static const QHash<QString, Accessor> accessors{
        {QStringLiteral("navDashboard"), &AppLocalizations::navDashboard},
        {QStringLiteral("navPointOfSale"), &AppLocalizations::navPointOfSale},
        {QStringLiteral("navInventory"), &AppLocalizations::navInventory},
        {QStringLiteral("navCustomers"), &AppLocalizations::navCustomers},
        {QStringLiteral("navInvoices"), &AppLocalizations::navInvoices},
        {QStringLiteral("navSuppliers"), &AppLocalizations::navSuppliers},
        {QStringLiteral("navPurchases"), &AppLocalizations::navPurchases},
        {QStringLiteral("navTransfers"), &AppLocalizations::navTransfers},
        {QStringLiteral("appconfigBranches"), &AppLocalizations::appconfigBranches},
        {QStringLiteral("appconfigStaff"), &AppLocalizations::appconfigStaff},
        {QStringLiteral("customersDebt"), &AppLocalizations::customersDebt},
        {QStringLiteral("navMarket"), &AppLocalizations::navMarket},
        {QStringLiteral("navReports"), &AppLocalizations::navReports},
        {QStringLiteral("navAlerts"), &AppLocalizations::navAlerts},
        {QStringLiteral("shellPayments"), &AppLocalizations::shellPayments},
        {QStringLiteral("navExchangeRates"), &AppLocalizations::navExchangeRates},
        {QStringLiteral("navSync"), &AppLocalizations::navSync},
        {QStringLiteral("navPrinting"), &AppLocalizations::navPrinting},
        {QStringLiteral("navSettings"), &AppLocalizations::navSettings},
    };
    const auto it = accessors.constFind(labelKey());
    // For "pos" the key is "navPointOfSale" and t.navPointOfSale() is called; for "account" the
    // key is empty, nothing is found and the result is "Account".
    return it == accessors.constEnd() ? labelLiteral() : (t.*it.value())();
}

QString NelvoFeature::labelLiteral() const {
    if (id == QLatin1String("account")) {
        return QStringLiteral("Account");
    }
    if (id == QLatin1String("security")) {
        return QStringLiteral("Security");
    }
    // Showing the raw id keeps an entry without any label from appearing blank.
    return id;
}

const std::vector<NelvoFeature>& NelvoAppConfig::features() {
    // Values follow the field order of NelvoFeature: id, icon, roles, predicate. "debt" is the one
    // entry that relies on roles, so its predicate has to stay null. The list is built once, and
    // the returned reference stays valid until the program's static objects are destroyed.
    static const std::vector<NelvoFeature> list{
        {"account", "person", {}, nullptr},
        {"dashboard", "dashboard", {}, nullptr},
        {"pos", "point_of_sale", {}, nullptr},
        {"inventory", "inventory", {}, canViewInventory},
        {"customers", "people", {}, nullptr},
        {"debt",
         "account_balance_wallet",
         {"store_owner", "store_superadmin", "store_admin", "accountant", "sales_manager", "branch_manager"},
         nullptr},
        {"staff", "badge", {}, canViewStaff},
        {"invoices", "description", {}, canViewDocuments},
        {"suppliers", "local_shipping", {}, canViewSuppliers},
        {"purchases", "shopping_cart", {}, canViewPurchases},
        {"transfers", "swap_horiz", {}, canViewTransfers},
        {"branches", "store", {}, canViewBranches},
        {"market", "storefront", {}, canViewMarketplace},
        {"reports", "bar_chart", {}, nullptr},
        {"payments", "payments", {}, nullptr},
        {"alerts", "notifications", {}, nullptr},
        {"exchange-rates", "currency_exchange", {}, canViewExchangeRates},
        {"sync", "sync", {}, nullptr},
        {"printing", "print", {}, nullptr},
        {"security", "shield", {}, nullptr},
        {"settings", "settings", {}, nullptr},
    };
    return list;
}

}  // namespace nelvo
