#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace nelvo {

// Kinds of entries of the global search, in their declared order.
enum class SearchItemType { page, record, recent, action };
// The scope choice: all, or one kind ("recent" is recently visited places, not search terms).
enum class SearchFilter { all, pages, records, recent, actions };
enum class SearchSort { relevance, alphabetical, recent };

inline constexpr SearchFilter kSearchFilters[] = {SearchFilter::all, SearchFilter::pages,
                                                  SearchFilter::records, SearchFilter::recent,
                                                  SearchFilter::actions};
inline constexpr SearchSort kSearchSorts[] = {SearchSort::relevance, SearchSort::alphabetical,
                                              SearchSort::recent};

// One entry: pages, places and records open a route; the two actions run an operation.
struct GlobalSearchItem {
    QString title;
    QString subtitle;
    QString icon;
    SearchItemType type = SearchItemType::page;
    std::optional<QString> route;
    std::function<void()> action;
};

// A record found by one of the search's record sources.
struct SearchRecordHit {
    QString title;
    QString subtitle;
    QString route;
    QString icon;
    bool operator==(const SearchRecordHit&) const = default;
};

}  // namespace nelvo
