/*
 * Builds the search's rows from pages, recent places, two actions and the records found by the
 * sources. A new text goes through applyText, which rebuilds the rows at once from what is on hand
 * and then asks every source again; each answer updates found_ and rebuilds once more. Filter and
 * sort changes only rebuild. Listeners hear of each new state through changed.
 */
#include "features/shell/presentation/global_search_session.h"

#include "core/async/start_guarded.h"
#include "features/shell/domain/global_search_rows.h"

namespace nelvo {

GlobalSearchSession::GlobalSearchSession(GlobalSearchRecordSources sources, GlobalSearchInputs inputs,
                                         GlobalSearchTexts texts, Actions actions,
                                         const OneShotTimerFactory& timers, QObject* parent)
    : QObject(parent),
      sources_(std::move(sources)),
      inputs_(std::move(inputs)),
      texts_(std::move(texts)),
      actions_(std::move(actions)),
      debounce_(timers()) {
    // The rows exist as soon as the constructor returns. The changed signal sent here comes before
    // a caller can connect, so the first rows have to be read directly.
    rebuild();
    fetchRecords();
}

GlobalSearchSession::~GlobalSearchSession() {
    debounce_->cancel();
}

void GlobalSearchSession::textEdited(const QString& text) {
    debounce_->start(kDebounce, [this, text] { applyText(text); });
}

void GlobalSearchSession::applyText(const QString& text) {
    // Without this, text typed just before a recent term was picked would be applied later and
    // replace that term.
    debounce_->cancel();
    const QString next = text.trimmed();
    highlight_ = -1;
    // "tea" and "tea " trim to the same query, so nothing is fetched again; the signal is still
    // needed for the cleared highlight.
    if (next == query_) {
        emit changed();
        return;
    }
    query_ = next;
    rebuild();
    fetchRecords();
}

void GlobalSearchSession::setFilter(SearchFilter filter) {
    filter_ = filter;
    highlight_ = -1;
    rebuild();
}

void GlobalSearchSession::setSort(SearchSort sort) {
    sort_ = sort;
    // The highlight keeps its position, not its item, so after a new order it may stand on another
    // row.
    rebuild();
}

void GlobalSearchSession::moveHighlight(int step) {
    highlight_ = movedSearchHighlight(highlight_, int(rows_.size()), step);
    emit changed();
}

const GlobalSearchItem* GlobalSearchSession::highlightedRow() const {
    // The pointer is into rows_ and lasts only until the next rebuild, which replaces the vector.
    return highlight_ >= 0 && highlight_ < int(rows_.size()) ? &rows_[std::size_t(highlight_)] : nullptr;
}

void GlobalSearchSession::fetchRecords() {
    const std::uint64_t generation = ++generation_;
    const QString lower = query_.toLower();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        auto task = sources_[i]->matchTake(lower, kSearchRecordHitsPerSource);
        startGuarded<std::vector<SearchRecordFields>>(
            this, std::move(task),
            [this, generation, i](std::vector<SearchRecordFields> hits) {
                // If the text moves from generation 4 to 5 while a source is busy, its answer for
                // 4 stops here and cannot replace hits for the newer text.
                if (generation != generation_) {
                    return;
                }
                // Stored by source index, so rebuild adds the records in source order whichever
                // answers first. Until a source answers, its hits for the earlier text remain.
                found_[i] = std::move(hits);
                rebuild();
            },
            // A list that cannot be read counts as empty.
            [this, generation, i](std::exception_ptr) {
                if (generation == generation_) {
                    found_.erase(i);
                    rebuild();
                }
            },
            "global_search.records");
    }
}

void GlobalSearchSession::rebuild() {
    std::vector<GlobalSearchItem> items = searchPageItems(inputs_.entries);
    auto places = searchRecentPlaceItems(inputs_.history, inputs_.entries, texts_.recentlyVisited,
                                         QStringLiteral("place"));
    items.insert(items.end(), std::make_move_iterator(places.begin()), std::make_move_iterator(places.end()));
    items.push_back({texts_.manualSync, texts_.manualSyncDetail, QStringLiteral("sync"),
                     SearchItemType::action, std::nullopt, actions_.manualSync});
    items.push_back({texts_.signOut,
                     inputs_.session ? QString::fromStdString(inputs_.session->user.name) : QString(),
                     QStringLiteral("logout"), SearchItemType::action, std::nullopt, actions_.signOut});
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const auto it = found_.find(i);
        if (it == found_.end()) {
            continue;
        }
        std::vector<SearchRecordHit> hits;
        hits.reserve(it->second.size());
        for (const SearchRecordFields& fields : it->second) {
            hits.push_back(searchRecordHit(sources_[i]->kind(), fields, texts_.records));
        }
        auto records = searchRecordItems(hits);
        items.insert(items.end(), std::make_move_iterator(records.begin()),
                     std::make_move_iterator(records.end()));
    }
    rows_ = searchRows(std::move(items), query_, filter_, sort_, inputs_.history);
    // A shorter list pulls the highlight to its last row: 7 with five rows becomes 4, and with no
    // rows it becomes -1, meaning none.
    if (highlight_ >= int(rows_.size())) {
        highlight_ = int(rows_.size()) - 1;
    }
    emit changed();
}

}  // namespace nelvo
