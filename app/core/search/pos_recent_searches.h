#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace nelvo {

// The sale page's recent search texts, newest first, at most 8, compared exactly.
class PosRecentSearches {
public:
    static constexpr int kLimit = 8;

    // Trims `text`; a blank text is dropped, an equal entry moves to the front.
    void save(const QString& text);
    void remove(const QString& text) { entries_.removeAll(text); }
    void clear() { entries_.clear(); }
    const QStringList& entries() const { return entries_; }

private:
    QStringList entries_;
};

enum class PosSuggestionKind { product, recent, search };

struct PosSearchSuggestion {
    QString text;
    PosSuggestionKind kind = PosSuggestionKind::search;
    // Only a recent search that names no product may be removed from the list.
    bool removable = false;
    bool operator==(const PosSearchSuggestion&) const = default;
};

// What the suggestion panel lists for the field text `fieldText`: the matching recent searches,
// then the names of the loaded products that contain it (at most 6), no text twice, at most 8.
std::vector<PosSearchSuggestion> posSearchSuggestions(const QString& fieldText, const QStringList& recent,
                                                      const QStringList& productNames);

}  // namespace nelvo
