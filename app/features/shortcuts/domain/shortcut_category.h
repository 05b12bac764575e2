#pragma once

#include <QString>

#include <array>

namespace nelvo {

class AppLocalizations;

// The groups of the manager and the cheat sheet, in the order both list them.
enum class ShortcutCategory {
    global,
    navigation,
    search,
    pageSearch,
    pos,
    products,
    customers,
    documents,
    inventory,
    reports,
    alerts,
    profile,
};

inline constexpr std::array<ShortcutCategory, 12> kShortcutCategories{
    ShortcutCategory::global,     ShortcutCategory::navigation, ShortcutCategory::search,
    ShortcutCategory::pageSearch, ShortcutCategory::pos,        ShortcutCategory::products,
    ShortcutCategory::customers,  ShortcutCategory::documents,  ShortcutCategory::inventory,
    ShortcutCategory::reports,    ShortcutCategory::alerts,     ShortcutCategory::profile};

// The value's own name ("pageSearch"); the cheat sheet prints it in capitals.
QString shortcutCategoryName(ShortcutCategory category);
// The label in the catalogue's language.
QString shortcutCategoryLabel(ShortcutCategory category, const AppLocalizations& texts);

}  // namespace nelvo
