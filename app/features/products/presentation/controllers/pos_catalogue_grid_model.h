#pragma once

#include "features/products/domain/pos_product_card.h"

#include <QAbstractListModel>
#include <QCoroTask>

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The sale page's product grid as a list model over product ids. Only the cards of the pages the
// view asks for are read (off the UI thread), and only a bounded number of pages are kept. A list
// given with a way to read on holds only the ids read so far: further ids are read (off the UI
// thread) as the view nears the last of them, so a search over a catalogue of any size costs the
// ids the cashier scrolled past. A row whose page is still being read has no card yet: the view
// paints a placeholder for it and never waits.
class PosCatalogueGridModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::vector<PosProductCard>>(std::vector<std::string> ids)>;
    using ReportError = std::function<void(std::exception_ptr)>;
    static constexpr int kPageSize = 48;
    static constexpr int kKeptPages = 24;
    // How many ids one read-on asks for.
    static constexpr int kMoreIds = 4 * kPageSize;
    // The card's product face (a `const PosProduct*`) or null while its page loads.
    static constexpr int kProductRole = Qt::UserRole + 1;

    PosCatalogueGridModel(Fetch fetch, ReportError reportError, QObject* parent = nullptr);

    // `firstPage`, when given, holds the cards of the first page, read with the ids; `more`, when
    // given, reads the ids that follow them. `cardSource` names the state of the catalogue the list
    // comes from (0: none): while it stays what the last list gave, the cards held for ids the new
    // list keeps are shown again, and a page whose cards are all held is not read.
    void setIds(std::vector<std::string> ids, std::optional<std::vector<PosProductCard>> firstPage = {},
                MoreProductIds more = {}, std::uint64_t cardSource = 0);
    const std::vector<std::string>& ids() const { return ids_; }
    // Drops decoded pages (after a refresh or a stock change) and reloads the visible ones.
    void reloadPages();
    // The card of `row`, or null while its page loads (the load is started).
    const PosProductCard* cardAt(int row) const;
    // The id of `row`, or empty past the end.
    std::string idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;

    int keptPageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        std::vector<PosProductCard> cards;
        bool loaded = false;
    };
    // Reads the page; true when some of its cards were held and are there already.
    bool requestPage(int page) const;
    // Fills `page` from the held cards; true when it holds every card of the page.
    bool fillFromHeld(Page& page, std::size_t first) const;
    // `cards` (read for the page starting at row `first`) placed at their ids' rows.
    std::vector<PosProductCard> aligned(std::vector<PosProductCard> cards, std::size_t first) const;
    void touch(int page) const;
    void prefetchAround(int page) const;

    Fetch fetch_;
    ReportError reportError_;
    std::vector<std::string> ids_;
    MoreProductIds more_;
    bool readingMore_ = false;
    // Bumped by setIds only, so a read-on for an older list is dropped.
    std::uint64_t listGeneration_ = 0;
    // Bumped by every change of the ids, so an older page load is dropped.
    std::uint64_t generation_ = 0;
    mutable std::unordered_map<int, Page> pages_;
    // The cards the last list held, by id, not yet placed in this one (see setIds).
    mutable std::unordered_map<std::string, PosProductCard> held_;
    std::uint64_t cardSource_ = 0;
    mutable std::list<int> recency_;
};

}  // namespace nelvo
