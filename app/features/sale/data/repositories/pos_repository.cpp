/*
 * Serves the point of sale from the local stores and refreshes them from the remote service.
 * Product lists have their costs blanked for sessions that may not see them. A full catalogue
 * download stages its pages while they arrive, puts them in place at the end and records its mark
 * last. A checkout preview settles the payments locally, builds the payload and then asks the
 * service. The coroutines reach their collaborators through the repository, so it must stay alive
 * until its tasks have finished.
 */
#include "features/sale/data/repositories/pos_repository.h"

#include "core/access/access_control.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/logging/nelvo_logger.h"
#include "core/startup/process_heap_policy.h"
#include "core/text/unicode_trim.h"
#include "core/value/last_of_each_id.h"
#include "features/customers/customers.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/cart_local_store.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/datasources/sale_local_store.h"
#include "features/sale/data/repositories/checkout_preview_reader.h"
#include "features/sale/data/repositories/sale_payload_builder.h"
#include "features/sale/domain/checkout_payment_calculator.h"
#include "features/sale/domain/local_cart_totals.h"
#include "features/sync/sync.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("PosRepository");
    return instance;
}

}  // namespace

PosRepository::PosRepository(PosRepositoryCollaborators collaborators) : c_(std::move(collaborators)) {}

// The source is asked on each call, so a changed pricing setup applies from the next calculation
// without rebuilding the repository.
CartPricingService PosRepository::pricingService() const {
    return c_.pricing ? c_.pricing() : CartPricingService::forCurrency(std::nullopt);
}

// Costs are blanked in the returned copies, not in the store, so the same rows can show them again
// to another session. Having no session is passed on as null.
std::vector<PosProduct> PosRepository::gateCosts(std::vector<PosProduct> products) const {
    const std::optional<AppSession> session = c_.currentSession ? c_.currentSession() : std::nullopt;
    if (canViewCosts(session ? &*session : nullptr)) {
        return products;
    }
    for (PosProduct& product : products) {
        // A cost of 0 can be real, so the cleared flag is what tells a withheld cost from a free
        // product.
        product.costMinor = 0;
        product.costVisible = false;
    }
    return products;
}

// Gives one product per deduplication key. productsByIds leaves that step out, so an id the caller
// asked for is not swallowed by a duplicate.
QCoro::Task<std::vector<PosProduct>> PosRepository::products(bool includeInactive, std::string storeId,
                                                             std::string query,
                                                             std::optional<std::string> categoryId) {
    QCoro::Task<std::vector<PosProduct>> reading = c_.catalogue->readProducts(
        includeInactive, std::move(storeId), std::move(query), std::move(categoryId));
    std::vector<PosProduct> read = co_await std::move(reading);
    co_return gateCosts(_deduplicateProducts(std::move(read)));
}

ProductSearchRequest PosRepository::listSearch(bool includeInactive, std::string storeId, std::string query,
                                               std::optional<std::string> categoryId) {
    ProductSearchRequest request;
    request.storeId = std::move(storeId);
    request.query = std::move(query);
    request.includeInactive = includeInactive;
    request.categoryId = std::move(categoryId);
    return request;
}

// The ids come as the catalogue's search gives them; _deduplicateProducts works on whole products
// and is not applied.
QCoro::Task<std::vector<std::string>> PosRepository::productIds(bool includeInactive, std::string storeId,
                                                                std::string query,
                                                                std::optional<std::string> categoryId) {
    QCoro::Task<std::vector<std::string>> searching = c_.catalogue->searchProductIds(
        listSearch(includeInactive, std::move(storeId), std::move(query), std::move(categoryId)));
    co_return co_await std::move(searching);
}

QCoro::Task<std::vector<PosProduct>> PosRepository::productsByIds(std::vector<std::string> ids) {
    QCoro::Task<std::vector<PosProduct>> reading = c_.catalogue->readProductsByIds(std::move(ids));
    std::vector<PosProduct> read = co_await std::move(reading);
    co_return gateCosts(std::move(read));
}

// The index is shared and const, so callers read it without copying it and cannot change it
// through this pointer.
QCoro::Task<std::shared_ptr<const ProductSearchIndex>> PosRepository::productSearchIndex(
    std::string storeId) {
    QCoro::Task<std::shared_ptr<const ProductSearchIndex>> reading =
        c_.catalogue->readProductSearchIndex(std::move(storeId));
    co_return co_await std::move(reading);
}

// Here and in the reads below, parameters are taken by value because the coroutine may still need
// them after it suspends, when a caller's temporaries are gone.
QCoro::Task<ProductListing> PosRepository::productListing(ProductSearchRequest request,
                                                          std::size_t cardCount) {
    co_return co_await c_.catalogue->searchProductListing(std::move(request), cardCount);
}

QCoro::Task<std::vector<PosProductCard>> PosRepository::productCards(std::vector<std::string> ids) {
    co_return co_await c_.catalogue->readProductCards(std::move(ids));
}

QCoro::Task<std::vector<ProductNameMatch>> PosRepository::productNames(bool includeInactive,
                                                                       std::string storeId, std::string query,
                                                                       std::optional<std::string> categoryId,
                                                                       std::string nameText, bool wholeName,
                                                                       std::size_t limit) {
    ProductSearchRequest request;
    request.storeId = std::move(storeId);
    request.query = std::move(query);
    request.includeInactive = includeInactive;
    request.categoryId = std::move(categoryId);
    co_return co_await c_.catalogue->searchProductNames(std::move(request), std::move(nameText), wholeName,
                                                        limit);
}

QCoro::Task<std::vector<PosCategory>> PosRepository::categories(std::string storeId) {
    co_return co_await c_.catalogue->readCategories(std::move(storeId));
}

QCoro::Task<std::vector<PosProduct>> PosRepository::productCategoryCarriers(std::string storeId) {
    co_return co_await c_.catalogue->readProductCategoryCarriers(std::move(storeId));
}

QCoro::Task<std::vector<PosCustomer>> PosRepository::customers(bool includeInactive, std::string storeId) {
    co_return co_await c_.customers->readCustomers(includeInactive, std::move(storeId));
}

QCoro::Task<std::shared_ptr<const CustomerDirectory>> PosRepository::customerDirectory(bool includeInactive,
                                                                                       std::string storeId) {
    co_return co_await c_.customers->readCustomerDirectory(includeInactive, std::move(storeId));
}

QCoro::Task<std::optional<PosCustomer>> PosRepository::customer(std::string id) {
    co_return co_await c_.customers->readCustomer(std::move(id));
}

QCoro::Task<std::vector<PosSaleRecord>> PosRepository::sales(std::string query, std::string storeId) {
    co_return co_await c_.sales->readSales(std::move(query), std::move(storeId));
}

// A missing value and one of nothing but whitespace both come out empty, so callers need to test
// only for empty().
std::string PosRepository::_trimPayloadValue(const std::optional<std::string>& value) {
    return value ? std::string(trimUnicodeWhitespace(*value)) : std::string();
}

// Lowercasing goes through QString to cover letters outside ASCII as well; " Ab-1 " becomes
// "ab-1".
std::string PosRepository::_normalizedValue(const std::optional<std::string>& value) {
    return QString::fromStdString(_trimPayloadValue(value)).toLower().toStdString();
}

// Uses the first identity the product has, in the order catalogue id, local reference code, sku,
// barcode, name. Two products are duplicates only when keyed by the same kind. The prefix keeps
// the kinds apart: in store s1 with source x, catalogue id 12 gives "catalog:s1:x:12" and sku 12
// gives "sku:s1:x:12".
std::string PosRepository::_productDeduplicationKey(const PosProduct& product) {
    const std::string& store = product.storeId;
    const std::string source = _normalizedValue(product.sourceType);
    if (const std::string id = _normalizedValue(product.centralCatalogItemId); !id.empty()) {
        return "catalog:" + store + ":" + source + ":" + id;
    }
    if (const std::string code = _normalizedValue(product.localReferenceCode); !code.empty()) {
        return "local-ref:" + store + ":" + source + ":" + code;
    }
    if (const std::string sku = _normalizedValue(product.sku); !sku.empty()) {
        return "sku:" + store + ":" + source + ":" + sku;
    }
    // Ordered by UTF-16 code units: compare as QStrings.
    std::set<QString> barcodes;
    // The three places a product holds codes feed one set, so a code repeated among them counts
    // once and one that normalizes to nothing is ignored.
    auto add = [&](std::string_view code) {
        const std::string normalized = PosBarcodeCatalog::normalize(code);
        if (!normalized.empty()) {
            barcodes.insert(QString::fromStdString(normalized));
        }
    };
    add(product.primaryBarcode.value_or(""));
    for (const auto& code : product.barcodes) {
        add(code);
    }
    for (const auto& detail : product.barcodeDetails) {
        add(detail.barcode);
    }
    // The smallest code stands for the product, whatever order its codes come in. With normalized
    // codes 300 and 200 the key ends in 200, so two products match here only when their smallest
    // codes are equal. Unlike the keys above, this one leaves out the source type.
    if (!barcodes.empty()) {
        return "barcode:" + store + ":" + barcodes.begin()->toStdString();
    }
    // Empty parts keep their place between the colons: name Tea with no brand and category c1 in
    // store s1 gives "name:s1:tea::c1".
    return "name:" + store + ":" + _normalizedValue(product.name) + ":" +
           _normalizedValue(product.brandName) + ":" + _normalizedValue(product.categoryId);
}

// A higher score means a more usable and more complete record. An active, sellable product with a
// sku and two variants, and nothing else that counts, scores 16 + 8 + 4 + 2 = 30. The last term
// has no upper limit.
int PosRepository::_productDeduplicationScore(const PosProduct& product) {
    auto filled = [](const std::optional<std::string>& value) { return !_trimPayloadValue(value).empty(); };
    int score = 0;
    score += product.isActive ? 16 : 0;
    score += product.isSellable ? 8 : 0;
    score += filled(product.primaryBarcode) ? 4 : 0;
    score += filled(product.sku) ? 4 : 0;
    score += filled(product.localReferenceCode) ? 2 : 0;
    score += product.media.empty() ? 0 : 2;
    score += int(product.barcodeDetails.size() + product.branchSettings.size() + product.variants.size());
    return score;
}

// True means the newcomer takes the place of the product kept so far.
bool PosRepository::_preferProductDuplicate(const PosProduct& kept, const PosProduct& newcomer) {
    return ProductDuplicateRank::prefer(ProductDuplicateRank::of(kept), ProductDuplicateRank::of(newcomer));
}

// Each key keeps the position of its first product, even when a later one wins: A1, B, A2 with A2
// preferred gives A2, B.
std::vector<PosProduct> PosRepository::_deduplicateProducts(std::vector<PosProduct> products) {
    if (products.size() <= 1) {
        return products;
    }
    // In place: a catalogue of large models is never copied or moved into a second list, and one
    // without duplicates comes back as it came.
    std::unordered_map<std::string, std::size_t> placeOfKey;
    placeOfKey.reserve(products.size());
    std::vector<bool> dropped(products.size(), false);
    bool anyDropped = false;
    for (std::size_t i = 0; i < products.size(); ++i) {
        // try_emplace leaves an existing entry alone, so on a duplicate `place` still names the
        // first position of that key.
        const auto [place, added] = placeOfKey.try_emplace(_productDeduplicationKey(products[i]), i);
        if (added) {
            continue;
        }
        // The winner moves into the first product's slot and slot i is dropped either way. The
        // index in the map therefore stays right when a third duplicate turns up.
        if (_preferProductDuplicate(products[place->second], products[i])) {
            products[place->second] = std::move(products[i]);
        }
        dropped[i] = true;
        anyDropped = true;
    }
    if (!anyDropped) {
        return products;
    }
    // Closes the gaps from the front while keeping the order. With the middle one of three
    // dropped, index 2 moves to 1, `kept` ends at 2 and the last slot is erased.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (!dropped[i]) {
            // Until the first gap both indexes are equal, and moving a product onto itself could
            // empty it.
            if (kept != i) {
                products[kept] = std::move(products[i]);
            }
            ++kept;
        }
    }
    products.erase(products.begin() + std::ptrdiff_t(kept), products.end());
    return products;
}

namespace {

// A product without a sync time counts as 0, so it is older than one with a later time and equal
// to another without one.
std::int64_t syncMillis(const PosProduct& product) {
    return product.lastSyncedAt ? product.lastSyncedAt->millisecondsSinceEpoch() : 0;
}

bool isBlank(const std::optional<std::string>& value) {
    return PosRepository::_trimPayloadValue(value).empty();
}

std::optional<std::string> sessionId(const std::optional<WorkspaceContextSnapshot>& scope) {
    return scope ? std::optional<std::string>(scope->id) : std::nullopt;
}

}  // namespace

// Joins a downloaded product with the stored one. The download is taken whole only when no sale of
// the product is waiting and its sync time is strictly later. Otherwise its descriptive fields are
// kept, while stock, thresholds, branch entries and the stock of matching variants come from the
// local copy.
PosProduct PosRepository::_mergeCatalogRefreshProduct(bool pending, const PosProduct& local,
                                                      PosProduct remote) {
    // Equal times do not count as newer: local 1000 against remote 1000 keeps the local stock, and
    // remote 1001 replaces it. A pending sale keeps the local stock whatever the times, because
    // the service may not have counted that sale yet.
    if (!pending && syncMillis(local) < syncMillis(remote)) {
        return remote;
    }
    remote.stockOnHand = local.stockOnHand;
    remote.stockThresholdLow = local.stockThresholdLow;
    remote.stockThresholdHigh = local.stockThresholdHigh;
    // An empty local list is not copied over, as it would wipe the branch entries that came with
    // the download.
    if (!local.branchSettings.empty()) {
        remote.branchSettings = local.branchSettings;
    }
    // With no downloaded variants there is nothing to match, so the local ones are carried over
    // whole.
    if (remote.variants.empty()) {
        remote.variants = local.variants;
        return remote;
    }
    // The maps point into `local.variants`, which must not change while they are in use. Where
    // local variants share an id, key or name, the later one is found.
    std::unordered_map<std::string, const PosVariant*> byId, byKey, byName;
    for (const PosVariant& variant : local.variants) {
        if (const auto id = PosRepository::_trimPayloadValue(variant.id); !id.empty())
            byId[id] = &variant;
        if (const auto key = PosRepository::_trimPayloadValue(variant.variantKey); !key.empty())
            byKey[key] = &variant;
        if (const auto name = PosRepository::_normalizedValue(variant.name); !name.empty())
            byName[name] = &variant;
    }
    for (PosVariant& variant : remote.variants) {
        const PosVariant* twin = nullptr;
        // The id decides first, then the variant key, then the name. A variant that came back
        // under a new id can thus still find its stock through its key or name.
        if (const auto found = byId.find(variant.id); found != byId.end()) {
            twin = found->second;
        } else if (const auto key = PosRepository::_trimPayloadValue(variant.variantKey);
                   !key.empty() && byKey.contains(key)) {
            twin = byKey[key];
        } else if (const auto name = PosRepository::_normalizedValue(variant.name); byName.contains(name)) {
            twin = byName[name];
        }
        // Only the stock and the tracking flag come from the twin. A variant without one keeps the
        // figures it was downloaded with.
        if (twin) {
            variant.stockOnHand = twin->stockOnHand;
            variant.trackInventory = twin->trackInventory;
        }
    }
    return remote;
}

// In a list of two or more, categories without an id are dropped, repeated ids are reduced to one
// by lastOfEachId, and the rest are sorted by sort order, then by name without regard to case.
std::vector<PosCategory> PosRepository::_orderedUniqueCategories(std::vector<PosCategory> categories) {
    if (categories.size() <= 1) {
        return categories;
    }
    std::erase_if(categories, [](const PosCategory& category) {
        return PosRepository::_trimPayloadValue(category.id).empty();
    });
    std::vector<PosCategory> out = lastOfEachId(std::move(categories), [](const PosCategory& category) {
        return PosRepository::_trimPayloadValue(category.id);
    });
    // The stable sort leaves categories of equal order and name as lastOfEachId gave them, so the
    // list does not shuffle between calls.
    std::stable_sort(out.begin(), out.end(), [](const PosCategory& a, const PosCategory& b) {
        if (a.sortOrder != b.sortOrder) {
            return a.sortOrder < b.sortOrder;
        }
        return QString::fromStdString(a.name).toLower() < QString::fromStdString(b.name).toLower();
    });
    return out;
}

// Local categories go in first and those carried by products after them. The order matters,
// because repeated ids are settled by position in lastOfEachId.
std::vector<PosCategory> PosRepository::_catalogCategoryFallback(const std::vector<PosCategory>& local,
                                                                 const std::vector<PosProduct>& products) {
    std::vector<PosCategory> all = local;
    for (const PosProduct& product : products) {
        if (product.category && !PosRepository::_trimPayloadValue(product.category->id).empty()) {
            all.push_back(*product.category);
        }
    }
    return _orderedUniqueCategories(std::move(all));
}

// Asks the service first and turns to the local and product categories only after a transient API
// failure. Other errors go on to the caller, so a refused request is not hidden behind old data.
QCoro::Task<std::vector<PosCategory>> PosRepository::_resolveCatalogCategories(
    std::vector<PosCategory> local, std::vector<PosProduct> products, std::string storeId) {
    std::exception_ptr transientFailure;
    try {
        QCoro::Task<std::vector<PosCategory>> fetching = c_.remote->fetchCategories(std::move(storeId));
        std::vector<PosCategory> fetched = co_await std::move(fetching);
        // A successful answer is used as it is, even when empty; local categories are not mixed
        // into it.
        co_return _orderedUniqueCategories(std::move(fetched));
    } catch (const NelvoApiException& error) {
        if (!error.isTransient()) {
            throw;
        }
        transientFailure = std::current_exception();
    }
    std::vector<PosCategory> fallback = _catalogCategoryFallback(local, products);
    // With nothing to fall back on, the first error is thrown again, so the caller does not take
    // an empty list for a result.
    if (fallback.empty()) {
        std::rethrow_exception(transientFailure);
    }
    co_return fallback;
}

namespace {

QCoro::Task<void> fetchWholeCatalog(PosRepository& repository, std::string storeId);

}  // namespace

// Hands over a function rather than a task, because a task would start its download as soon as it
// was created. Each call of the function copies the store id for its own download.
QCoro::Task<void> PosRepository::bootstrapCatalog(std::string storeId) {
    std::function<QCoro::Task<void>()> fetch = [this, storeId] { return fetchWholeCatalog(*this, storeId); };
    QCoro::Task<void> joining = joinCatalogueDownload(c_.catalogue.get(), storeId, std::move(fetch));
    co_await std::move(joining);
}

namespace {

// Staged rows are written a thousand products at a time: ten pages, one short transaction.
constexpr std::size_t kStagedProductsPerWrite = 1000;

// Runs one full refresh: reads the local stock and pending sales, stages the merged pages, settles
// the categories, puts everything in place and records the mark. A failure before the mark
// discards the staging and is thrown again, so a partial download is not recorded as a full one.
QCoro::Task<void> fetchWholeCatalog(PosRepository& repository, std::string storeId) {
    // A full catalogue passes through hundreds of megabytes of pages and models on its way in.
    const FreedHeapRelease releaseWhenDone;
    const PosRepositoryCollaborators& c = repository.collaborators();
    // Taken before the first fetch, so the mark does not make the catalogue look younger than its
    // oldest page.
    const DateTime startedAt = DateTime::now(*c.clock);
    // Also read at the start: if the sign-in changes during the download, the mark still carries
    // the session the download began under.
    const std::string sessionKey = catalogueSessionKey(c.currentSession ? c.currentSession() : std::nullopt);
    QCoro::Task<std::vector<PosCategory>> readingCategories = c.catalogue->readCategories(storeId);
    std::vector<PosCategory> localCategories = co_await std::move(readingCategories);
    QCoro::Task<std::vector<CatalogRefreshLocalStock>> readingStock =
        c.catalogue->readCatalogRefreshStock(storeId);
    const std::vector<CatalogRefreshLocalStock> localStock = co_await std::move(readingStock);
    // The map points into `localStock`, so that list has to stay unchanged in this frame until the
    // last page is merged. When ids are equal after trimming, the later row is used.
    std::unordered_map<std::string, const CatalogRefreshLocalStock*> localById;
    localById.reserve(localStock.size());
    for (const CatalogRefreshLocalStock& stock : localStock) {
        if (auto id = PosRepository::_trimPayloadValue(stock.id); !id.empty()) {
            localById.insert_or_assign(std::move(id), &stock);
        }
    }
    std::set<std::string> pending;
    // Without an outbox no product counts as having a pending sale, and the merge goes by sync
    // times alone.
    if (c.outbox) {
        QCoro::Task<std::set<std::string>> readingPending = c.outbox->pendingSaleProductIds();
        pending = co_await std::move(readingPending);
    }
    // Each page is merged with the stored stock and staged as it arrives; only a few fields of
    // each product are kept to decide, at the end, which are written and where.
    CatalogueStaging staging(c.catalogue);
    QCoro::Task<void> beginning = staging.begin();
    co_await std::move(beginning);
    CatalogueRefreshOrder order;
    std::vector<PosProduct> batch;
    std::int64_t batchStart = 0;
    // One batch is staged while the next pages are fetched: the write of one waits for the last.
    std::optional<QCoro::Task<void>> stagingWrite;
    // Waits for the write before, then starts the next one without waiting for it. A slow database
    // thus holds back the fetching instead of letting batches pile up in memory. The lambda is
    // itself a coroutine that reads its captures after a wait, so it must outlive the tasks it
    // returns.
    const auto stageBatch = [&]() -> QCoro::Task<void> {
        if (stagingWrite) {
            // Taken out and reset before the wait, so that if this write fails, the cleanup below
            // does not await the same task again.
            QCoro::Task<void> previous = std::move(*stagingWrite);
            stagingWrite.reset();
            co_await std::move(previous);
        }
        // exchange leaves `batch` empty at once, ready for the next pages while this write is
        // still running.
        stagingWrite.emplace(staging.add(std::exchange(batch, {}), batchStart));
    };
    std::exception_ptr failure;
    try {
        const PosRemoteDataSource::ProductPageTaker take =
            [&](std::vector<PosProduct> page) -> QCoro::Task<void> {
            for (PosProduct& product : page) {
                // A product that is not stored yet skips the merge and goes on as the service sent
                // it.
                if (const auto found = localById.find(product.id); found != localById.end()) {
                    // Asked before the product is moved into the merge: argument order is unspecified.
                    const bool hasPendingSale = pending.contains(product.id);
                    product = PosRepository::_mergeCatalogRefreshProduct(
                        hasPendingSale, found->second->toProduct(), std::move(product));
                }
                // Must come before the product is moved into the batch, since the order reads its
                // fields. The batch is staged with the arrival number of its first product only,
                // so products have to be added in the order they arrive.
                const std::int64_t arrival = order.add(product);
                if (batch.empty()) {
                    batchStart = arrival;
                }
                batch.push_back(std::move(product));
            }
            // Checked after a whole page, so a batch can pass the limit: 950 products held and a
            // page of 100 make one write of 1050.
            if (batch.size() >= kStagedProductsPerWrite) {
                QCoro::Task<void> staged = stageBatch();
                co_await std::move(staged);
            }
        };
        QCoro::Task<void> fetching = c.remote->fetchProductPages(storeId, take);
        co_await std::move(fetching);
        // Stages what never reached the limit. Of 2350 products in pages of 100, two batches of
        // 1000 go out during the fetch and the last 350 here.
        if (!batch.empty()) {
            QCoro::Task<void> staged = stageBatch();
            co_await std::move(staged);
        }
        // stageBatch returns while its write is still running. Waiting here makes sure that all
        // rows are staged, and that a failed write is noticed, before anything is put in place.
        if (stagingWrite) {
            QCoro::Task<void> last = std::move(*stagingWrite);
            stagingWrite.reset();
            co_await std::move(last);
        }
        CatalogueRefreshOrder::Outcome outcome = order.finish();
        // The fallback reads the categories the products name; these carry one category each.
        std::vector<PosProduct> categoryCarriers;
        categoryCarriers.reserve(outcome.categories.size());
        for (PosCategory& category : outcome.categories) {
            categoryCarriers.push_back(PosProduct{.category = std::move(category)});
        }
        // Settled before putInPlace, so a failure to get categories ends the refresh while the new
        // products are still only staged.
        QCoro::Task<std::vector<PosCategory>> resolving = repository._resolveCatalogCategories(
            std::move(localCategories), std::move(categoryCarriers), storeId);
        std::vector<PosCategory> categories = co_await std::move(resolving);
        QCoro::Task<void> replacing =
            staging.putInPlace(std::move(categories), std::move(outcome.kept), storeId);
        co_await std::move(replacing);
        // A download without products tells nothing about hidden costs, so the flag keeps its
        // earlier value.
        if (!outcome.empty) {
            QCoro::Task<void> flagging = c.catalogue->setCatalogCostUnseen(outcome.anyCostHidden);
            co_await std::move(flagging);
        }
    } catch (...) {
        // A catch block cannot contain co_await, so the exception is kept and the cleanup that has
        // to wait runs after the block.
        failure = std::current_exception();
    }
    if (failure) {
        // This wait and the discard each have their own try block, so a failed write does not keep
        // the staging from being discarded.
        try {
            if (stagingWrite) {
                // Its rows go with the scratch tables; only its end is awaited.
                QCoro::Task<void> last = std::move(*stagingWrite);
                stagingWrite.reset();
                co_await std::move(last);
            }
        } catch (...) {
            // The refresh's own failure is the one reported.
            logger().warning("catalog_staging_write_failed", Json{{"storeId", storeId}},
                             errorText(std::current_exception()));
        }
        // Comes after the wait above, so no write is still adding rows while the staging is
        // discarded.
        try {
            QCoro::Task<void> discarding = staging.discard();
            co_await std::move(discarding);
        } catch (...) {
            // The next refresh's staging drops what is left; the refresh's own failure is reported.
            logger().warning("catalog_staging_discard_failed", Json{{"storeId", storeId}},
                             errorText(std::current_exception()));
        }
        std::rethrow_exception(failure);
    }
    // Reached only once the new catalogue is in place. If recording fails, the error goes to the
    // caller, but the products already put in place stay.
    CatalogueRefreshMarks marks(c.catalogue->database());
    QCoro::Task<void> marking = marks.recordFullRefresh(
        CatalogueFullRefreshMark{.startedAt = startedAt, .storeId = storeId, .sessionKey = sessionKey});
    co_await std::move(marking);
}

}  // namespace

// The fetch finishes before the stored customers are touched, so a failed download leaves them as
// they were. The store id is copied for the fetch and moved only at its last use.
QCoro::Task<void> PosRepository::bootstrapCustomers(std::string storeId) {
    QCoro::Task<std::vector<PosCustomer>> fetching = c_.remote->fetchCustomers(storeId);
    std::vector<PosCustomer> customers = co_await std::move(fetching);
    QCoro::Task<void> replacing = c_.customers->replaceCustomers(std::move(customers), std::move(storeId));
    co_await std::move(replacing);
}

// Saves the cart and returns the stamp that was passed along with it, so the caller need not read
// the row back for its id, totals and time.
QCoro::Task<StoredCartStamp> PosRepository::persistCart(const PosCart& cart, std::string storageId,
                                                        std::vector<PosTaxProfile> taxProfiles,
                                                        CartWritePricing pricing) {
    // The view borrows from the caller's cart, so it may be used only before the first wait.
    const std::optional<std::string_view> store =
        cart.storeId ? std::optional<std::string_view>(*cart.storeId) : std::nullopt;
    // Given totals are used only when the cart really has some; TotalsGiven on a cart without
    // totals calculates them like any other pricing choice.
    StoredCartStamp stamp{.id = std::move(storageId),
                          .totals = pricing == CartWritePricing::TotalsGiven && cart.totals
                                        ? *cart.totals
                                        : localCartTotals(pricingService(), cart, taxProfiles, store),
                          .updatedAt = DateTime::now()};
    // Encodes the cart before it first waits; `cart` is not read after.
    QCoro::Task<void> saving = c_.carts->saveCart(cart, &stamp);
    co_await std::move(saving);
    co_return stamp;
}

// Fetches one product and stores it. The protection for pending sales runs before the write, so
// the fetched stock passes through it before it can reach the catalogue. The home widgets are
// notified last, when the new row is there to read. A failure in one step skips those after it.
QCoro::Task<PosProduct> PosRepository::refreshProduct(std::string productId) {
    QCoro::Task<PosProduct> fetching = c_.remote->fetchProduct(std::move(productId));
    PosProduct fetched = co_await std::move(fetching);
    QCoro::Task<PosProduct> protecting = protectPendingSaleStock(std::move(fetched));
    PosProduct product = co_await std::move(protecting);
    // Passed without a move, because the same product is returned at the end.
    QCoro::Task<void> storing = c_.catalogue->upsertProduct(product);
    co_await std::move(storing);
    QCoro::Task<void> notifying = _notifyHomeWidgets();
    co_await std::move(notifying);
    co_return product;
}

QCoro::Task<std::optional<PosProduct>> PosRepository::product(std::string id) {
    QCoro::Task<std::optional<PosProduct>> reading = c_.catalogue->readProduct(std::move(id));
    co_return co_await std::move(reading);
}

// Calculates the cart's totals and settles the payments against them, so both parts of the result
// rest on the same figures.
CheckoutPaymentResolution PosRepository::_resolveCheckoutPayments(
    const PosCart& cart, std::span<const CartPayment> payments, const AppSession& session,
    std::span<const PosTaxProfile> taxProfiles) const {
    // Debt needs both a customer to owe it and a session that may use credit; one without the
    // other leaves it off.
    const bool allowDebt = cart.customer.has_value() && canUseCredit(session);
    // The cart's own store decides the fees, and the session's store is used only when the cart
    // names none. With neither, the totals are calculated without a store.
    const std::optional<std::string> feeStore =
        isBlank(cart.storeId) ? sessionId(session.store) : cart.storeId;
    const CartTotals totals =
        localCartTotals(pricingService(), cart, taxProfiles,
                        feeStore ? std::optional<std::string_view>(*feeStore) : std::nullopt);
    return CheckoutPaymentCalculator(pricingService()).settleAgainstTotals(totals, allowDebt, payments);
}

// Works on its own copy of the cart and returns it completed with the settled totals and the
// current time.
PosCart PosRepository::_resolvedCheckoutCart(PosCart cart, const AppSession& session,
                                             const CartTotals& totals) const {
    if (isBlank(cart.storeId)) {
        cart.storeId = sessionId(session.store);
    }
    // Store and branch are filled in separately: a cart with a store but a blank branch keeps its
    // store and takes the session's branch.
    if (isBlank(cart.branchId)) {
        cart.branchId = sessionId(session.branch);
    }
    cart.totals = totals;
    cart.updatedAt = DateTime::now(*c_.clock);
    return cart;
}

// Settles the payments, completes the cart, sends the payload and reads the answer. Field errors
// found by the service come back inside the preview, while an answer of the wrong shape throws
// JsonDecodeError.
QCoro::Task<PosCheckoutPreview> PosRepository::previewCheckout(PosCart cart, std::string documentType,
                                                               std::vector<CartPayment> payments,
                                                               AppSession session,
                                                               std::vector<PosTaxProfile> taxProfiles) {
    // Has to run before `cart` is moved from below, and its result supplies both the totals on the
    // cart and the payments in the payload, which keeps the two in agreement.
    const CheckoutPaymentResolution settled = _resolveCheckoutPayments(cart, payments, session, taxProfiles);
    QCoro::Task<std::optional<std::string>> readingCurrency = storeCurrency();
    const std::optional<std::string> currency = co_await std::move(readingCurrency);
    // The completed cart is const from here on, so the payload is built from the cart exactly as
    // it was settled.
    const PosCart resolved = _resolvedCheckoutCart(std::move(cart), session, settled.totals);
    Json payload = _buildSalePayload(resolved, currency, documentType, settled, session, taxProfiles, {},
                                     DateTime::now(*c_.clock));
    QCoro::Task<Json> asking = c_.remote->previewSale(std::move(payload));
    const Json data = co_await std::move(asking);
    co_return checkoutPreviewFromApi(data);
}

}  // namespace nelvo
