#pragma once

#include "features/shell/domain/global_search_item.h"
#include "features/shell/domain/nav_entry.h"

#include <QStringList>

#include <vector>

namespace nelvo {

inline constexpr int kSearchRecentPlaces = 8;
inline constexpr int kSearchRecordHitsPerSource = 60;
inline constexpr int kSearchRowLimit = 20;

// One page entry per feature, in navigation order, to "/" + id.
std::vector<GlobalSearchItem> searchPageItems(const std::vector<NavEntry>& features);

// The newest 8 distinct locations of the history, newest first, named by their last segment's
// feature, else by the segment's words ("/" itself when there is none).
std::vector<GlobalSearchItem> searchRecentPlaceItems(const QStringList& history,
                                                     const std::vector<NavEntry>& features,
                                                     const QString& subtitle, const QString& placeIcon);

std::vector<GlobalSearchItem> searchRecordItems(const std::vector<SearchRecordHit>& hits);

// The rows to show for the entries: those of the scope that contain the query (trimmed, any case)
// in their title, subtitle or route, in the chosen order, the first 20, then arranged by kind
// (recently visited, pages, records, actions). The result is the display order that the
// highlight counts and Enter opens.
std::vector<GlobalSearchItem> searchRows(std::vector<GlobalSearchItem> items, const QString& query,
                                         SearchFilter filter, SearchSort sort, const QStringList& history);

// The keyboard highlight after an arrow key (+1 down, -1 up) over `rowCount` rows; -1 is none.
int movedSearchHighlight(int highlight, int rowCount, int step);

// The display groups, in order.
inline constexpr SearchItemType kSearchDisplayOrder[] = {SearchItemType::recent, SearchItemType::page,
                                                         SearchItemType::record, SearchItemType::action};

}  // namespace nelvo
