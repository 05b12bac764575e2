/*
 * Checks that searching the pages for "export" finds the data transfer page for a user with the
 * needed permission, while the navigation entries do not contain it.
 */
#include "core/session/app_session.h"
#include "features/shell/domain/global_search_rows.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/visible_nav_entries.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Matches against title, subtitle and route joined by spaces. Just that text is lowered, so the
// query must be passed in lower case. An item without a route would add an empty string to the
// result.
QStringList pagesMatching(const std::vector<NavEntry>& entries, const QString& query) {
    QStringList routes;
    for (const GlobalSearchItem& item : searchPageItems(entries)) {
        const QString text =
            (item.title + u' ' + item.subtitle + u' ' + item.route.value_or(QString())).toLower();
        if (text.contains(query)) {
            routes << item.route.value_or(QString());
        }
    }
    return routes;
}

TEST(SearchablePagesTest, TheDataImportAndExportPageIsFoundByExportForThoseWhoMayOpenIt) {
    const AppLocalizations& texts = localizationsOf(nullptr);
    AppSession owner;
    owner.user.permissionCodes = {"tenant.products.manage"};
    EXPECT_EQ(pagesMatching(searchablePageEntries(owner, texts), QStringLiteral("export")),
              QStringList{QStringLiteral("/data-transfer")});
    EXPECT_TRUE(pagesMatching(visibleNavEntries(owner, texts), QStringLiteral("export")).isEmpty())
        << "the navigation itself keeps its entries";

    // A signed-in user with a different permission gets no match, so the page is not offered to
    // everyone.
    AppSession cashier;
    cashier.user.permissionCodes = {"tenant.sales.create"};
    EXPECT_TRUE(pagesMatching(searchablePageEntries(cashier, texts), QStringLiteral("export")).isEmpty());
}

}  // namespace
}  // namespace nelvo
