/*
 * Keeps the recent texts and merges them with product names into one suggestion list. Recent
 * entries are added first, so they take places before product names, and both go through the same
 * duplicate check and overall limit.
 */
#include "core/search/pos_recent_searches.h"

#include <QSet>

namespace nelvo {

void PosRecentSearches::save(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    entries_.removeAll(trimmed);
    entries_.prepend(trimmed);
    while (entries_.size() > kLimit) {
        entries_.removeLast();
    }
}

std::vector<PosSearchSuggestion> posSearchSuggestions(const QString& fieldText, const QStringList& recent,
                                                      const QStringList& productNames) {
    constexpr int kProductLimit = 6;
    const QString q = fieldText.trimmed().toLower();
    QSet<QString> productNamesLower;
    for (const QString& name : productNames) {
        productNamesLower.insert(name.toLower());
    }
    const auto kindOf = [&](const QString& text, bool isRecent) {
        PosSearchSuggestion s{text, PosSuggestionKind::search, false};
        // The product test comes first and ignores case: a recent "milk" with a product "Milk" is
        // listed as a product and is not removable.
        if (productNamesLower.contains(text.toLower())) {
            s.kind = PosSuggestionKind::product;
        } else if (isRecent) {
            s.kind = PosSuggestionKind::recent;
            s.removable = true;
        }
        return s;
    };
    std::vector<PosSearchSuggestion> out;
    QSet<QString> seen;
    const auto add = [&](const QString& text, bool isRecent) {
        // Duplicates are compared exactly, so "milk" and "Milk" can both be listed.
        if (static_cast<int>(out.size()) >= PosRecentSearches::kLimit || seen.contains(text)) {
            return;
        }
        seen.insert(text);
        out.push_back(kindOf(text, isRecent));
    };
    // A blank field lists recent entries only, without product names.
    if (q.isEmpty()) {
        for (const QString& entry : recent) {
            add(entry, true);
        }
        return out;
    }
    for (const QString& entry : recent) {
        if (entry.toLower().contains(q)) {
            add(entry, true);
        }
    }
    int products = 0;
    for (const QString& name : productNames) {
        if (products >= kProductLimit) {
            break;
        }
        if (name.toLower().contains(q)) {
            // Counted even when add() drops the name: if one of six matching names is already
            // listed as recent, only five are added.
            ++products;
            add(name, false);
        }
    }
    return out;
}

}  // namespace nelvo
