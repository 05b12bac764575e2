/*
 * Turns pages, visited places and record hits into one common entry type, then filters, sorts,
 * cuts and groups them into the rows on screen. The builders run first and their results go
 * together into searchRows, whose output order is the one movedSearchHighlight steps through. The
 * functions keep no state; the history is a list with the newest location at its end.
 */
#include "features/shell/domain/global_search_rows.h"

#include "features/shell/domain/route_words.h"

#include <QSet>

#include <algorithm>

namespace nelvo {

namespace {

// The result points into `features`, so it is valid only while that vector lives unchanged; null
// when no id matches.
const NavEntry* featureById(const std::vector<NavEntry>& features, const QString& id) {
    const auto it =
        std::find_if(features.begin(), features.end(), [&](const NavEntry& f) { return f.id == id; });
    return it == features.end() ? nullptr : &*it;
}

bool inScope(SearchItemType type, SearchFilter filter) {
    switch (filter) {
        case SearchFilter::all:
            return true;
        case SearchFilter::pages:
            return type == SearchItemType::page;
        case SearchFilter::records:
            return type == SearchItemType::record;
        case SearchFilter::recent:
            return type == SearchItemType::recent;
        case SearchFilter::actions:
            return type == SearchItemType::action;
    }
    return false;
}

// Expects the query in lower case already. The parts are joined by blanks, so a query containing a
// blank can match across the end of a title and the start of a subtitle.
bool containsQuery(const GlobalSearchItem& item, const QString& lowerQuery) {
    const QString text =
        item.title + QLatin1Char(' ') + item.subtitle + QLatin1Char(' ') + item.route.value_or(QString());
    return text.toLower().contains(lowerQuery);
}

// Character-code order of the titles, capitals before small letters.
bool titleBefore(const GlobalSearchItem& a, const GlobalSearchItem& b) {
    return QString::compare(a.title, b.title, Qt::CaseSensitive) < 0;
}

// Stable sorts keep entries that compare equal in the order they came in.
void sortRows(std::vector<GlobalSearchItem>& rows, const QString& lowerQuery, SearchSort sort,
              const QStringList& history) {
    switch (sort) {
        case SearchSort::relevance:
            std::stable_sort(rows.begin(), rows.end(),
                             [&](const GlobalSearchItem& a, const GlobalSearchItem& b) {
                                 // With an empty query every title counts as starting with it, so
                                 // relevance falls back to plain title order.
                                 const bool aStarts = a.title.toLower().startsWith(lowerQuery);
                                 const bool bStarts = b.title.toLower().startsWith(lowerQuery);
                                 if (aStarts != bStarts) {
                                     return aStarts;
                                 }
                                 return titleBefore(a, b);
                             });
            return;
        case SearchSort::alphabetical:
            std::stable_sort(rows.begin(), rows.end(), titleBefore);
            return;
        case SearchSort::recent:
            // A higher last index means a later visit. For the history /a, /b, /a the indexes are
            // 2 for /a and 1 for /b, so /a comes first.
            std::stable_sort(rows.begin(), rows.end(),
                             [&](const GlobalSearchItem& a, const GlobalSearchItem& b) {
                                 // Not visited: -1, after every visited one.
                                 return history.lastIndexOf(a.route.value_or(QString())) >
                                        history.lastIndexOf(b.route.value_or(QString()));
                             });
            return;
    }
}

}  // namespace

std::vector<GlobalSearchItem> searchPageItems(const std::vector<NavEntry>& features) {
    std::vector<GlobalSearchItem> items;
    items.reserve(features.size());
    for (const NavEntry& feature : features) {
        const QString route = QLatin1Char('/') + feature.id;
        items.push_back({feature.label, route, feature.icon, SearchItemType::page, route, {}});
    }
    return items;
}

std::vector<GlobalSearchItem> searchRecentPlaceItems(const QStringList& history,
                                                     const std::vector<NavEntry>& features,
                                                     const QString& subtitle, const QString& placeIcon) {
    std::vector<GlobalSearchItem> items;
    QSet<QString> seen;
    // Walks from the end, so the first sighting of a location is its latest visit and older
    // repeats are skipped. Repeats do not count towards the limit.
    for (qsizetype i = history.size() - 1; i >= 0 && items.size() < kSearchRecentPlaces; --i) {
        const QString& location = history.at(i);
        if (seen.contains(location)) {
            continue;
        }
        seen.insert(location);
        const QStringList segments = location.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QString last = segments.isEmpty() ? QString() : segments.last();
        // Only the last segment is looked up: "/staff/roles" asks for a feature with the id
        // "roles", not "staff".
        const NavEntry* feature = segments.isEmpty() ? nullptr : featureById(features, last);
        QString title;
        if (feature) {
            title = feature->label;
        } else {
            title = segmentTitle(segments.isEmpty() ? location : last);
        }
        items.push_back(
            {title, subtitle, feature ? feature->icon : placeIcon, SearchItemType::recent, location, {}});
    }
    return items;
}

std::vector<GlobalSearchItem> searchRecordItems(const std::vector<SearchRecordHit>& hits) {
    std::vector<GlobalSearchItem> items;
    items.reserve(hits.size());
    for (const SearchRecordHit& hit : hits) {
        items.push_back({hit.title, hit.subtitle, hit.icon, SearchItemType::record, hit.route, {}});
    }
    return items;
}

std::vector<GlobalSearchItem> searchRows(std::vector<GlobalSearchItem> items, const QString& query,
                                         SearchFilter filter, SearchSort sort, const QStringList& history) {
    const QString q = query.trimmed().toLower();
    // Kind and text are checked together; an empty query lets every entry of the scope through.
    std::erase_if(items, [&](const GlobalSearchItem& item) {
        return !inScope(item.type, filter) || (!q.isEmpty() && !containsQuery(item, q));
    });
    // Must come before the cut, which keeps the head of the list.
    sortRows(items, q, sort, history);
    // The limit covers all kinds together. With 30 matches the last 10 in sort order go, whatever
    // their kind, so a group can end up with no rows.
    if (items.size() > std::size_t(kSearchRowLimit)) {
        items.resize(kSearchRowLimit);
    }
    std::vector<GlobalSearchItem> rows;
    rows.reserve(items.size());
    // One pass per group keeps the sort order inside it. Sorted as page A, recent B, page C, the
    // rows become B, A, C.
    for (SearchItemType type : kSearchDisplayOrder) {
        for (GlobalSearchItem& item : items) {
            if (item.type == type) {
                // Moving is fine here because an entry has one type and is taken in one pass only.
                rows.push_back(std::move(item));
            }
        }
    }
    return rows;
}

// With 3 rows, down goes from -1 to 0 and stays at 2 once there, while up goes from 0 to -1,
// meaning no row. A highlight left at 9 by a longer list moves up to 2, since 8 is clamped. A step
// of 0 acts as up.
int movedSearchHighlight(int highlight, int rowCount, int step) {
    if (rowCount <= 0) {
        return -1;
    }
    if (step > 0) {
        return std::clamp(highlight + 1, 0, rowCount - 1);
    }
    return std::clamp(highlight - 1, -1, rowCount - 1);
}

}  // namespace nelvo
