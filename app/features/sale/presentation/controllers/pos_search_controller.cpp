/*
 * Feeds the sale page's search query: edits wait in a debouncer, while clearing and picking cancel
 * a waiting write and set the query at once. The suggestion list is built separately from the
 * recent searches kept here and the product names.
 */
#include "features/sale/presentation/controllers/pos_search_controller.h"

#include <QSet>

namespace nelvo {

PosSearchController::PosSearchController(std::unique_ptr<OneShotTimer> timer, WriteQuery writeQuery)
    : debouncer_(std::move(timer)), writeQuery_(std::move(writeQuery)) {}

void PosSearchController::textEdited(const QString& text) {
    debouncer_.call([this, text] { writeQuery_(text); });
}

void PosSearchController::clear() {
    debouncer_.cancel();
    writeQuery_(QString());
}

QString PosSearchController::pick(const QString& option, const AddProductNamed& addProductNamed) {
    // Cancelled first, or text typed just before the pick would be written later and replace the
    // query set here.
    debouncer_.cancel();
    recent_.save(option);
    if (addProductNamed && addProductNamed(option)) {
        writeQuery_(QString());
        return {};
    }
    writeQuery_(option);
    return option;
}

std::optional<QString> PosSearchController::syncedText(const QString& query, const QString& fieldText) const {
    // While a write is pending the field is ahead of the query, and syncing would overwrite what
    // is being typed.
    if (debouncer_.isPending() || fieldText == query) {
        return std::nullopt;
    }
    return query;
}

std::vector<SearchSuggestion> posSearchSuggestions(const QString& fieldText, const RecentSearches& recent,
                                                   const QStringList& productNames) {
    constexpr int kProductLimit = 6;
    const QString q = fieldText.trimmed().toLower();
    QSet<QString> productNamesLower;
    for (const QString& name : productNames) {
        productNamesLower.insert(name.toLower());
    }
    std::vector<SearchSuggestion> out;
    QSet<QString> seen;
    const auto add = [&](const QString& text, bool isRecent) {
        // The limit covers recent searches and products together, and recent ones come first.
        if (static_cast<int>(out.size()) >= RecentSearches::kLimit || seen.contains(text)) {
            return;
        }
        seen.insert(text);
        SearchSuggestion::Kind kind = SearchSuggestion::Kind::search;
        if (productNamesLower.contains(text.toLower())) {
            kind = SearchSuggestion::Kind::item;
        } else if (isRecent) {
            kind = SearchSuggestion::Kind::recent;
        }
        out.push_back({text, kind});
    };
    for (const QString& entry : recent.entries()) {
        if (q.isEmpty() || entry.toLower().contains(q)) {
            add(entry, true);
        }
    }
    if (q.isEmpty()) {
        return out;
    }
    int products = 0;
    for (const QString& name : productNames) {
        if (products >= kProductLimit) {
            break;
        }
        if (name.toLower().contains(q)) {
            // A match already listed as a recent search still counts: of six matches with two
            // already listed, four are added.
            ++products;
            add(name, false);
        }
    }
    return out;
}

}  // namespace nelvo
