/*
 * Keeps a capped list of recent texts, newest first, and marks which of the offered texts are
 * among them.
 */
#include "core/search/recent_searches.h"

namespace nelvo {

RecentSearches::RecentSearches(Sameness sameness, QStringList entries)
    : sameness_(sameness), entries_(std::move(entries)) {}

void RecentSearches::save(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    if (sameness_ == Sameness::exact) {
        entries_.removeAll(trimmed);
    } else {
        const QString lower = trimmed.toLower();
        // Saving "Milk" after "milk" leaves only "Milk", the newest spelling, at the front.
        entries_.removeIf([&lower](const QString& entry) { return entry.toLower() == lower; });
    }
    entries_.prepend(trimmed);
    while (entries_.size() > kLimit) {
        entries_.removeLast();
    }
}

std::vector<SearchSuggestion> searchSuggestions(const QStringList& texts, const RecentSearches& recent) {
    std::vector<SearchSuggestion> out;
    out.reserve(std::size_t(texts.size()));
    for (const QString& text : texts) {
        // contains() compares exactly even under ignoringCase, so "milk" is not marked recent when
        // the entry is "Milk".
        out.push_back(
            {text, recent.contains(text) ? SearchSuggestion::Kind::recent : SearchSuggestion::Kind::search});
    }
    return out;
}

}  // namespace nelvo
