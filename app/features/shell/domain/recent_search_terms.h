#pragma once

#include "core/search/recent_searches.h"

#include <QString>
#include <QStringList>

namespace nelvo {

inline constexpr int kRecentSearchLimit = RecentSearches::kLimit;

// The list with `term` (trimmed) in front and every entry equal to it in any letter case dropped,
// at most 8; a blank term changes nothing.
QStringList withRecentSearch(const QStringList& terms, const QString& term);
// The list without the entries exactly equal to `term` (letter case counts).
QStringList withoutRecentSearch(const QStringList& terms, const QString& term);

}  // namespace nelvo
