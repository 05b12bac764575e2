/*
 * Turns a shortcut category into text in two independent ways: a fixed name spelled like the
 * enumerator, and a label read from the localized texts passed in. Both are plain switches without
 * shared state. Neither has a default branch, so a compiler that warns about unhandled enumerators
 * can point here when a category is added.
 */
#include "features/shortcuts/domain/shortcut_category.h"

#include "l10n/app_localizations.h"

namespace nelvo {

// The result does not depend on the language, so it stays the same when the user switches to
// another one.
QString shortcutCategoryName(ShortcutCategory category) {
    switch (category) {
        case ShortcutCategory::global:
            return QStringLiteral("global");
        case ShortcutCategory::navigation:
            return QStringLiteral("navigation");
        case ShortcutCategory::search:
            return QStringLiteral("search");
        case ShortcutCategory::pageSearch:
            return QStringLiteral("pageSearch");
        case ShortcutCategory::pos:
            return QStringLiteral("pos");
        case ShortcutCategory::products:
            return QStringLiteral("products");
        case ShortcutCategory::customers:
            return QStringLiteral("customers");
        case ShortcutCategory::documents:
            return QStringLiteral("documents");
        case ShortcutCategory::inventory:
            return QStringLiteral("inventory");
        case ShortcutCategory::reports:
            return QStringLiteral("reports");
        case ShortcutCategory::alerts:
            return QStringLiteral("alerts");
        case ShortcutCategory::profile:
            return QStringLiteral("profile");
    }
    // Reached only by a value that matches no enumerator, such as a cast integer; it yields a null
    // QString instead of running off the end of the function.
    return {};
}

// Some groups borrow a text that is not specific to shortcuts, such as commonSearch or
// navInventory, so rewording one of those also renames the group here.
QString shortcutCategoryLabel(ShortcutCategory category, const AppLocalizations& texts) {
    switch (category) {
        case ShortcutCategory::global:
            return texts.shortcutsShortcutGlobal();
        case ShortcutCategory::navigation:
            return texts.shortcutsShortcutNavigation();
        case ShortcutCategory::search:
            return texts.commonSearch();
        case ShortcutCategory::pageSearch:
            return texts.shortcutsShortcutPageSearchShortcuts();
        case ShortcutCategory::pos:
            return texts.shortcutsShortcutCartPos();
        case ShortcutCategory::products:
            return texts.productsMetric();
        case ShortcutCategory::customers:
            return texts.navCustomers();
        case ShortcutCategory::documents:
            return texts.shortcutsShortcutDocuments();
        case ShortcutCategory::inventory:
            return texts.navInventory();
        case ShortcutCategory::reports:
            return texts.navReports();
        case ShortcutCategory::alerts:
            return texts.navAlerts();
        case ShortcutCategory::profile:
            return texts.shortcutsShortcutProfileUser();
    }
    return {};
}

}  // namespace nelvo
