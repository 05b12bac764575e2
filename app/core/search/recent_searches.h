#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace nelvo {

// The recent search texts of one search field, newest first, at most eight. A saved text is
// trimmed and a blank one dropped; an entry the same as it moves to the front. Whether "Milk" and
// "milk" are the same entry is the field's choice; removing one compares exactly.
class RecentSearches {
public:
    static constexpr int kLimit = 8;
    enum class Sameness { exact, ignoringCase };

    explicit RecentSearches(Sameness sameness = Sameness::exact, QStringList entries = {});

    void save(const QString& text);
    void remove(const QString& text) { entries_.removeAll(text); }
    void clear() { entries_.clear(); }
    bool contains(const QString& text) const { return entries_.contains(text); }
    const QStringList& entries() const { return entries_; }

private:
    Sameness sameness_;
    QStringList entries_;
};

// One line of a search field's suggestions.
struct SearchSuggestion {
    enum class Kind {
        search,  // a text the field's data offers
        recent,  // one of the recent searches: it may be removed from the list
        item,    // the name of an item itself (a product of the sale page)
    };
    QString text;
    Kind kind = Kind::search;
    bool operator==(const SearchSuggestion&) const = default;
};

// `texts` as suggestions, those among the recent searches marked so.
std::vector<SearchSuggestion> searchSuggestions(const QStringList& texts, const RecentSearches& recent);

}  // namespace nelvo
