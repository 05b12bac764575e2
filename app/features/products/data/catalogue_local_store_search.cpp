/*
 * Answers product searches and listings from an in-memory index of one store's products, held in
 * searchIndex_ together with the table generation it matches. Each read asks productSearchIndex
 * for that index, which is reused, patched with the changed rows, loaded from the copy in the
 * database, or built from every row of the store, in that order of preference. The public
 * coroutines do this inside a database read and, once it has ended, call storeSearchIndexSoon so
 * that a new index can be saved. The mutex covers just the cache fields, never the reading or
 * building.
 */
#include "features/products/data/catalogue_local_store.h"

#include "core/logging/nelvo_logger.h"
#include "core/startup/process_heap_policy.h"
#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"
#include "core/value/append_moved.h"
#include "database/core/stored_columns.h"
#include "database/search/product_search_snapshot_sql.h"
#include "features/products/data/product_search_matches.h"
#include "features/products/data/search_index_copy.h"
#include "features/products/data/stored_product_search_index.h"
#include "features/sale/sale.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace nelvo {
namespace {

using db::kIdsPerQuery;
using db::PosProductEntry;

// Beyond this many changed rows a patch costs about what a build does; the database's copy of the
// index is dropped past as many.
constexpr std::size_t kMaxPatchedRows = db::kProductSearchSnapshotMaxChanges;
// A start that patched the database's copy with more rows than this keeps the patched index there.
constexpr std::size_t kRestoredPatchRows = 1024;

const NelvoLogger& logger() {
    static const NelvoLogger log("CatalogueLocalStore");
    return log;
}

// The next ids of a listing, read where its keystroke read its first ones.
QCoro::Task<std::vector<std::string>> nextListedIds(std::shared_ptr<AppDatabase> database,
                                                    std::shared_ptr<ProductSearchMatches> matches,
                                                    std::size_t count) {
    // The closure shares ownership of the matches, so the list and the point it has reached live
    // until the read has run, even if the listing that started it is gone.
    auto reading = database->read([matches, count](SqlConnection&) { return matches->nextIds(count); });
    co_return co_await std::move(reading);
}

// Only the products page's texts need an index of everything.
ProductSearchIndex::Parts partsFor(const ProductSearchRequest& request) {
    return request.text == ProductSearchIndex::Text::filter ? ProductSearchIndex::Parts::everything
                                                            : ProductSearchIndex::Parts::search;
}

// The index answers with positions, which mean something only within that one index, so they are
// turned into ids before it is let go. The order of the match is kept.
std::vector<std::string> listedIds(const ProductSearchIndex& index, const std::string& needle,
                                   const ProductSearchRequest& request) {
    std::vector<std::string> ids;
    for (const std::uint32_t position : index.match(needle, request.indexFilter())) {
        ids.push_back(index.id(position));
    }
    return ids;
}

// Gives the form the index is searched with: "  Green TEA " becomes "green tea". A query of
// nothing but whitespace becomes empty, which readProducts takes as no search at all.
std::string normalizedQuery(std::string_view query) {
    return lowerCasedText(std::string(trimUnicodeWhitespace(query)));
}

}  // namespace

// A query goes through the index and then loads the matched products by id; without one the table
// is scanned by name, then id. The closure may capture by reference because the coroutine's frame
// holds the parameters and locals until the awaited read is done.
QCoro::Task<std::vector<PosProduct>> CatalogueLocalStore::readProducts(
    bool includeInactive, std::string storeId, std::string query, std::optional<std::string> categoryId) {
    const std::string needle = normalizedQuery(query);
    // An empty category id means the same as none: products of every category are kept.
    const bool byCategory = categoryId && !categoryId->empty();
    auto found = co_await database_->read([&](SqlConnection& connection) {
        if (!needle.empty()) {
            const auto index = productSearchIndex(connection, storeId);
            std::vector<std::string> ids;
            // Deduplication is off here, so products that share a deduplication key are all
            // returned.
            for (const std::uint32_t position : index->match(
                     needle,
                     {.includeInactive = includeInactive, .categoryId = categoryId, .deduplicate = false})) {
                ids.push_back(index->id(position));
            }
            return productsByIds(connection, ids);
        }
        std::vector<PosProduct> products;
        database_->posProductEntries().selectEach(
            connection, db::eq(&PosProductEntry::storeId, storeId),
            {db::asc(&PosProductEntry::name), db::asc(&PosProductEntry::id)}, {}, [&](PosProductEntry&& row) {
                PosProduct product = _productFromRow(row);
                // Both filters run on the decoded product, so each row of the store is decoded
                // even when it is then dropped.
                if (!includeInactive && !product.isActive) {
                    return;
                }
                // Compares two optionals, so a product without a category is dropped as well when
                // one is asked for.
                if (byCategory && product.categoryId != categoryId) {
                    return;
                }
                products.push_back(std::move(product));
            });
        return products;
    });
    storeSearchIndexSoon();
    co_return found;
}

// The text parts, the filter and its limits all come from the request, so the same request gives
// the same ids in the same order while the products are unchanged.
QCoro::Task<std::vector<std::string>> CatalogueLocalStore::searchProductIds(ProductSearchRequest request) {
    const std::string needle = normalizedQuery(request.query);
    auto found = co_await database_->read([&](SqlConnection& connection) {
        const auto index = productSearchIndex(connection, request.storeId, partsFor(request));
        return listedIds(*index, needle, request);
    });
    storeSearchIndexSoon();
    co_return found;
}

// Narrows the matches of the query to those whose own name equals or contains nameText, and stops
// at `limit` names. The matching runs on the index alone; no product row is decoded for it.
QCoro::Task<std::vector<ProductNameMatch>> CatalogueLocalStore::searchProductNames(
    ProductSearchRequest request, std::string nameText, bool wholeName, std::size_t limit) {
    const std::string needle = normalizedQuery(request.query);
    // Lower-cased but not trimmed, unlike the query: spaces at either end of nameText take part in
    // the comparison.
    const std::string wanted = lowerCasedText(nameText);
    auto found = co_await database_->read([&](SqlConnection& connection) {
        ProductSearchIndex::Filter filter = request.indexFilter();
        // The request's own limit would cut the list before the names are compared and lose later
        // ones that fit, so it is lifted here and `limit` counts the names found instead.
        filter.limit = std::numeric_limits<std::size_t>::max();
        ProductSearchMatches matches(productSearchIndex(connection, request.storeId, partsFor(request)),
                                     needle, filter);
        // Points into the index that `matches` keeps alive; the name views taken from it below are
        // copied into the result before `matches` goes.
        const ProductSearchIndex* index = &matches.index();
        std::vector<ProductNameMatch> names;
        std::string lowered;
        // The list is read a stretch at a time, so a few names of a long list read few texts.
        constexpr std::size_t kStretch = 256;
        // A stretch shorter than 256 is the last one. With 600 matches the stretches are 256, 256
        // and 88, and no fourth is asked for; with exactly 512 a third, empty stretch ends the
        // loop.
        for (std::vector<std::uint32_t> stretch = matches.next(kStretch);
             !stretch.empty() && names.size() < limit;
             stretch = stretch.size() < kStretch ? std::vector<std::uint32_t>{} : matches.next(kStretch)) {
            for (const std::uint32_t position : stretch) {
                if (names.size() >= limit) {
                    break;
                }
                const std::string_view name = index->name(position);
                lowered.assign(name);
                // The cast matters where char is signed: a byte such as 0xC3 would be negative
                // there, pass as below 0x80 and skip the Unicode lower-casing.
                const bool ascii = std::all_of(lowered.begin(), lowered.end(),
                                               [](char c) { return static_cast<unsigned char>(c) < 0x80; });
                if (ascii) {
                    // Plain ASCII names are lowered in place, in a buffer reused from name to
                    // name; only the others pay for the full Unicode conversion.
                    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
                } else {
                    lowered = lowerCasedText(lowered);
                }
                if (wholeName ? lowered == wanted : ProductSearchIndex::contains(lowered, wanted)) {
                    names.push_back({index->id(position), std::string(name)});
                }
            }
        }
        return names;
    });
    storeSearchIndexSoon();
    co_return found;
}

// Reads the first page of ids with their cards in one database read, so both come from the same
// state of the table. The matches are shared with the listing, which goes on from where this page
// stopped.
QCoro::Task<ProductListing> CatalogueLocalStore::searchProductListing(ProductSearchRequest request,
                                                                      std::size_t cardCount) {
    std::string needle = normalizedQuery(request.query);
    auto found = co_await database_->read([&](SqlConnection& connection) {
        auto matches = std::make_shared<ProductSearchMatches>(
            productSearchIndex(connection, request.storeId, partsFor(request)), std::move(needle),
            request.indexFilter());
        ProductListing listing;
        listing.ids = matches->nextIds(cardCount);
        listing.cards = productCards(connection, listing.ids);
        // A page that is not full has used up the list, so `more` stays unset: 12 ids for 20 cards
        // end it. A full page sets `more` even if nothing happens to follow.
        if (listing.ids.size() == cardCount) {
            // Holds the database and the matches, not this store, so a listing can be continued
            // after the store is gone. The matches keep their index too, so later pages come from
            // the index the first one used.
            listing.more = [database = database_, matches](std::size_t count) {
                return nextListedIds(database, matches, count);
            };
        }
        return listing;
    });
    storeSearchIndexSoon();
    co_return found;
}

// Hands out the index itself, with everything in it. It is const and a patch makes a new index
// instead of changing this one, so a holder keeps a steady view while the cache moves on.
QCoro::Task<std::shared_ptr<const ProductSearchIndex>> CatalogueLocalStore::readProductSearchIndex(
    std::string storeId) {
    auto reading = database_->read([this, storeId = std::move(storeId)](SqlConnection& connection) {
        return productSearchIndex(connection, storeId, ProductSearchIndex::Parts::everything);
    });
    auto index = co_await std::move(reading);
    storeSearchIndexSoon();
    co_return index;
}

// Gathers the slices into one list. The patches use it with the rowids of their changed rows; a
// full build takes the slices one by one instead, so that it never holds all entries at once.
std::vector<ProductSearchEntry> CatalogueLocalStore::productSearchEntries(
    SqlConnection& connection, const std::string& storeId, const std::vector<std::int64_t>* rowids) const {
    std::vector<ProductSearchEntry> entries;
    productSearchEntriesEach(connection, storeId, rowids, [&](std::vector<ProductSearchEntry>& slice) {
        appendMoved(entries, std::move(slice));
    });
    return entries;
}

// Reads the rows of a store, or just those of `rowids` when given, and passes them to `take` in
// slices of at most 4096. `take` may move the entries out, as the slice is cleared right after it.
// An empty `rowids` list reads nothing and never calls `take`.
void CatalogueLocalStore::productSearchEntriesEach(
    SqlConnection& connection, const std::string& storeId, const std::vector<std::int64_t>* rowids,
    const std::function<void(std::vector<ProductSearchEntry>&)>& take) const {
    constexpr std::size_t kEntriesPerSlice = 4096;
    std::vector<ProductSearchEntry> entries;
    // Rows without their derived columns are decoded, which gives the very same values.
    std::unordered_map<std::string, std::size_t> underived;
    // Completes the slice before passing it on: rows noted in `underived` are read again in full,
    // and their four derived values are computed from the decoded product.
    const auto handOn = [&] {
        std::vector<std::string> ids;
        ids.reserve(underived.size());
        for (const auto& [id, place] : underived) {
            ids.push_back(id);
        }
        db::forEachIdSlice(ids, [&](const std::vector<std::string>& slice) {
            database_->posProductEntries().selectEach(
                connection, db::isIn(&PosProductEntry::id, slice), {}, {}, [&](PosProductEntry&& row) {
                    const PosProduct product = _productFromRow(row);
                    // The place was noted when the entry was added to this slice, and only ids
                    // from the map were asked for, so at() finds it.
                    ProductSearchEntry& entry = entries[underived.at(row.id)];
                    entry.haystack = productSearchHaystack(product);
                    entry.deduplicationKey = PosRepository::_productDeduplicationKey(product);
                    entry.deduplicationScore = PosRepository::_productDeduplicationScore(product);
                    entry.filterText = productFilterText(product);
                });
        });
        // The places count from the start of the current slice, so they must be forgotten along
        // with it; left over, they would point at entries of the next one.
        underived.clear();
        if (!entries.empty()) {
            take(entries);
        }
        entries.clear();
    };
    auto readRows = [&](const std::string& sql, std::size_t from, std::size_t to) {
        SqlStatement statement = connection.prepare(sql);
        statement.bind(1, storeId);
        for (std::size_t i = from; i < to; ++i) {
            // Parameter 1 is the store id, so the rowids start at 2: the third rowid of a slice
            // has i - from = 2 and is bound to ?4, matching the numbers written into the SQL
            // below.
            statement.bind(int(i - from) + 2, (*rowids)[i]);
        }
        const auto optionalText = [&](int column) {
            return statement.isNull(column) ? std::string() : statement.columnText(column);
        };
        while (statement.step()) {
            ProductSearchEntry entry;
            entry.id = statement.columnText(0);
            entry.rowid = statement.columnInt64(9);
            entry.name = statement.columnText(1);
            const std::string sku = optionalText(2);
            std::string nameAndSku = entry.name;
            nameAndSku.push_back(' ');
            nameAndSku.append(sku);
            // Name and SKU are joined by a space, which stays when there is no SKU: "Tea" alone
            // gives "tea ".
            entry.nameAndSku = lowerCasedText(nameAndSku);
            if (!statement.isNull(3)) {
                entry.categoryId = statement.columnText(3);
            }
            entry.isActive = statement.columnInt64(4) != 0;
            // The column holds seconds and the entry milliseconds: 5 becomes 5000. A product that
            // was never synced gets 0.
            entry.lastSyncedMillis = statement.isNull(5) ? 0 : statement.columnInt64(5) * 1000;
            // A row carries its category's name only while it names a category, as a decoded row does.
            const std::string categoryName = entry.categoryId ? optionalText(12) : std::string();
            // Each field ends with the separator even when it is empty, so a field keeps its
            // place: with | for the separator, name Tea, no SKU, no brand and category Drinks give
            // "Tea|||Drinks|".
            for (const std::string& field : {entry.name, sku, optionalText(11), categoryName}) {
                entry.suggestionText.append(trimUnicodeWhitespace(field));
                entry.suggestionText.push_back(ProductSearchIndex::kFieldSeparator);
            }
            entry.trackInventory = statement.columnInt64(13) != 0;
            entry.stockOnHand = statement.columnDouble(14);
            entry.stockThresholdLow = statement.columnDouble(15);
            entry.hasVariants = statement.columnInt64(16) != 0;
            // One missing derived column is enough to have all four computed again. The place
            // noted is entries.size() before the push below, which is where this entry will stand.
            if (statement.isNull(6) || statement.isNull(7) || statement.isNull(8) || statement.isNull(10)) {
                underived.emplace(entry.id, entries.size());
            } else {
                entry.haystack = statement.columnText(6);
                entry.deduplicationKey = statement.columnText(7);
                entry.deduplicationScore = statement.columnInt64(8);
                entry.filterText = statement.columnText(10);
            }
            entries.push_back(std::move(entry));
            if (entries.size() >= kEntriesPerSlice) {
                handOn();
            }
        }
    };
    const std::string columns =
        "SELECT id, name, sku, category_id, is_active, last_synced_at, search_text, deduplication_key, "
        "deduplication_score, rowid, filter_text, brand_name, category_name, track_inventory, stock_on_hand, "
        "stock_threshold_low, variants_json NOT IN ('', '[]') FROM pos_product_entries WHERE store_id = ?1";
    // A full read comes in name and id order, which is the order the entries are added to a new
    // index. A read by rowid has no set order.
    if (rowids == nullptr) {
        readRows(columns + " ORDER BY name, id", 0, 0);
    } else {
        // The rowids are split to keep each query within kIdsPerQuery. A row since deleted, or one
        // of another store, gives no entry, which is why withChanges is handed the rowid list
        // besides the entries.
        for (std::size_t from = 0; from < rowids->size(); from += kIdsPerQuery) {
            const std::size_t to = std::min(rowids->size(), from + kIdsPerQuery);
            std::string sql = columns + " AND rowid IN (";
            for (std::size_t i = from; i < to; ++i) {
                sql += (i == from ? "?" : ", ?") + std::to_string(i - from + 2);
            }
            readRows(sql + ")", from, to);
        }
    }
    // Passes on the last, partly filled slice; without it a store with fewer than 4096 products
    // would yield nothing.
    handOn();
}

// Must run on the database thread inside a read, because the generation and the rows have to
// belong together. The cache has room for one index, so asking for another store replaces the one
// held.
std::shared_ptr<const ProductSearchIndex> CatalogueLocalStore::productSearchIndex(
    SqlConnection& connection, const std::string& storeId, ProductSearchIndex::Parts parts) const {
    CachedSearchIndex cached;
    {
        // Copies the cached entry and lets go of the lock; the copied pointer keeps the index
        // alive while it is checked and patched.
        std::lock_guard lock(searchIndex_->mutex);
        cached = searchIndex_->current;
    }
    // An index of everything also serves a plain search, but not the other way round: a request
    // for everything that meets a search-only index goes on to load or build a new one.
    const bool enough = cached.index && (parts == ProductSearchIndex::Parts::search ||
                                         cached.index->parts() == ProductSearchIndex::Parts::everything);
    if (enough && cached.storeId == storeId) {
        // Reads and writes take turns on the database thread, so no write lands during this one.
        const AppDatabase::RowChanges changes =
            database_->rowChangesSince(db::Table<db::PosProductEntry>::schema().sqlName(), cached.generation);
        if (changes.generation == cached.generation) {
            return cached.index;
        }
        // With the cache at generation 7 and the table at 9, three changed rowids mean that three
        // rows are read and the result is kept under 9. When the changes are not known row by row,
        // or are too many, the index is made anew.
        if (changes.rowids && changes.rowids->size() <= kMaxPatchedRows) {
            std::optional<ProductSearchIndex> next = cached.index->withChanges(
                *changes.rowids, productSearchEntries(connection, storeId, &*changes.rowids));
            // If withChanges gives nothing, the old index is kept and just recorded under the new
            // generation, so the same changes are not looked at again.
            auto index = next ? std::make_shared<const ProductSearchIndex>(std::move(*next)) : cached.index;
            std::lock_guard lock(searchIndex_->mutex);
            searchIndex_->current = CachedSearchIndex{storeId, changes.generation, index};
            return index;
        }
    }
    const std::uint64_t generation =
        database_->tableGeneration(db::Table<db::PosProductEntry>::schema().sqlName());
    // A rebuild drops the old index first, so the two are not held at once.
    cached = {};
    {
        std::lock_guard lock(searchIndex_->mutex);
        searchIndex_->current = {};
    }
    bool unstored = false;
    std::shared_ptr<const ProductSearchIndex> index = storedSearchIndex(connection, storeId, parts, unstored);
    if (!index) {
        auto built = std::make_shared<ProductSearchIndex>(parts);
        productSearchEntriesEach(connection, storeId, nullptr, [&](std::vector<ProductSearchEntry>& slice) {
            for (ProductSearchEntry& entry : slice) {
                built->add(std::move(entry));
            }
        });
        // Called once, after the last add and before the index is shared as const.
        built->finishAdding();
        index = std::move(built);
        unstored = true;
    }
    // The index's buffers grew as they were filled; what they left behind is handed back.
    releaseFreedHeapSoon();
    std::lock_guard lock(searchIndex_->mutex);
    searchIndex_->current = CachedSearchIndex{storeId, generation, index};
    // Set together with `current`, under one lock, so storeSearchIndexSoon cannot pair the flag
    // with a different index.
    searchIndex_->unstored = unstored;
    return index;
}

// Returns the database's copy brought up to date, or null when there is none or it cannot be read.
// `unstored` is changed only where rows were patched in; otherwise the caller's value stands.
std::shared_ptr<const ProductSearchIndex> CatalogueLocalStore::storedSearchIndex(
    SqlConnection& connection, const std::string& storeId, ProductSearchIndex::Parts parts,
    bool& unstored) const {
    std::optional<StoredProductSearchIndex> stored;
    try {
        stored = readStoredProductSearchIndex(connection, storeId, parts);
    } catch (const std::exception& error) {
        // Only a copy: the index is built from the products instead.
        logger().warning("catalogue.stored_search_index_unreadable", nullptr, std::string(error.what()));
    }
    if (!stored) {
        return nullptr;
    }
    // The copy already matches the table, so it is used as it is and needs no saving.
    if (stored->changedRowids.empty()) {
        return std::make_shared<const ProductSearchIndex>(std::move(stored->index));
    }
    std::optional<ProductSearchIndex> next = stored->index.withChanges(
        stored->changedRowids, productSearchEntries(connection, storeId, &stored->changedRowids));
    // A copy that many writes have passed is replaced, so that the next start patches only what
    // comes after this one.
    unstored = stored->changedRowids.size() > kRestoredPatchRows;
    return std::make_shared<const ProductSearchIndex>(next ? std::move(*next) : std::move(stored->index));
}

// Hands a new index over for saving, once. The flag is cleared under the lock as the index is
// taken, so two reads that end together do not both pass it on. With nothing new, afterRead is
// still called, with a null index.
void CatalogueLocalStore::storeSearchIndexSoon() const {
    CachedSearchIndex unstored;
    {
        std::lock_guard lock(searchIndex_->mutex);
        if (searchIndex_->unstored && searchIndex_->current.index) {
            searchIndex_->unstored = false;
            unstored = searchIndex_->current;
        }
    }
    std::weak_ptr<SearchIndexCache> cache = searchIndex_;
    SearchIndexCopy::of(*database_)
        .afterRead(unstored.storeId, unstored.generation, std::move(unstored.index), [cache] {
            // The callback can outlive the store, so it holds the cache weakly and does nothing
            // once that is gone. Otherwise it raises the flag again, and the next read to finish
            // offers the then current index.
            if (const auto kept = cache.lock()) {
                std::lock_guard lock(kept->mutex);
                kept->unstored = true;
            }
        });
}

}  // namespace nelvo
