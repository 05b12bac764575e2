#pragma once

#include "core/search/recent_searches.h"
#include "core/search/search_query_debouncer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nelvo {

// The sale page's search field behind its widgets: typing reaches the query after the debounce,
// Enter and picks keep recent searches, and a query changed elsewhere shows in the field.
class PosSearchController {
public:
    using WriteQuery = std::function<void(const QString& query)>;
    // Adds the loaded product named `name` (ignoring case) to the cart; false when none has it.
    using AddProductNamed = std::function<bool(const QString& name)>;

    PosSearchController(std::unique_ptr<OneShotTimer> timer, WriteQuery writeQuery);

    // Each edit restarts the debounce, which writes the text as typed, blanks included.
    void textEdited(const QString& text);
    // Enter in the suggesting field.
    void submitted(const QString& text) { recent_.save(text); }
    // Cancels a pending write and empties the query; the field is emptied by its owner.
    void clear();
    // A picked suggestion; returns the text the field should show.
    QString pick(const QString& option, const AddProductNamed& addProductNamed);
    // The text the field should take for `query`, or none to leave the field as it is.
    std::optional<QString> syncedText(const QString& query, const QString& fieldText) const;

    bool isPending() const { return debouncer_.isPending(); }
    RecentSearches& recent() { return recent_; }

private:
    SearchQueryDebouncer debouncer_;
    WriteQuery writeQuery_;
    // Compared exactly: "Tea" and "tea" are two searches.
    RecentSearches recent_{RecentSearches::Sameness::exact};
};

// What the suggestions list for the field text `fieldText`: the recent searches that contain it,
// then the names of the listed products that contain it (at most 6), no text twice, at most 8;
// with a blank text every recent search. A text that names a listed product (ignoring case) is
// marked as the product, so it carries no remove button.
std::vector<SearchSuggestion> posSearchSuggestions(const QString& fieldText, const RecentSearches& recent,
                                                   const QStringList& productNames);

}  // namespace nelvo
