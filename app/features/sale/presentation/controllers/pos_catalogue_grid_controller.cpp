/*
 * Reads the product list for the grid from the active store, search text, category and advanced
 * filters, and gives the model its ids with the first page of cards. reload copies the settings
 * into a query, runs a plain or a filtered read, and applies the result only if no later reload
 * has started. The reads reach the container through a weak reference to the shared state, so
 * destroying the controller cuts them off. The name, product and category lookups run beside this
 * and leave the model alone.
 */
#include "features/sale/presentation/controllers/pos_catalogue_grid_controller.h"

#include "core/state/state.h"
#include "features/products/presentation/controllers/branch_stock_reads.h"
#include "features/products/presentation/controllers/pos_catalogue_filtering.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace nelvo {

// What the reads still running need of the controller; they hold it weakly, so a read that ends
// after the page finds the controller gone and stops.
struct PosCatalogueGridController::Shared {
    // May be null; storeId then answers none, which ends the store-based reads before they touch
    // it.
    ProviderContainer* container = nullptr;
    // Raised by each reload; a read that comes back with an older number has been replaced.
    std::uint64_t generation = 0;
    PosAdvancedFilters filters{};
    // A QPointer, because the model's parent may delete it while the controller lives.
    QPointer<PosCatalogueGridModel> model;
};

namespace {

// One search's read for the grid: how many products the search found before the advanced
// filters, the ids left after them, and the cards of the first page.
struct CatalogueListing {
    // How many products the search listed before the advanced filters; of a list read on as the
    // grid scrolls, how many its first read gave (none only for an empty list).
    std::size_t all = 0;
    std::vector<std::string> ids;
    std::optional<std::vector<PosProductCard>> firstPage;
    // Filled only by the plain read; a filtered list is complete from the start.
    MoreProductIds more;
};

// A copy of the settings taken when the read starts, so changing the search or filters during a
// wait cannot mix two queries.
struct CatalogueQuery {
    bool includeInactive = false;
    std::string storeId;
    std::string text;
    std::optional<std::string> category;
    PosAdvancedFilters filters;
    std::optional<std::string> branchId;
};

using Weak = std::weak_ptr<PosCatalogueGridController::Shared>;

// The lock is released on return and keeps nothing alive, so ask again after a wait instead of
// holding on to the pointer.
ProviderContainer* containerOf(const Weak& weak) {
    const auto shared = weak.lock();
    return shared ? shared->container : nullptr;
}

// The container while the controller lives, for the reads that outlast a call.
ContainerWhileOpen whileAlive(Weak weak) {
    return [weak = std::move(weak)] { return containerOf(weak); };
}

// The query is trimmed first, so one of spaces alone does not count as a filter. Without a
// container only the advanced filters can be judged.
bool hasFilterSetIn(const PosCatalogueGridController::Shared& shared) {
    if (!shared.container)
        return shared.filters.hasActiveFilters();
    ProviderContainer& container = *shared.container;
    return !QString::fromStdString(container.read(productQueryProvider)).trimmed().isEmpty() ||
           container.read(productCategoryFilterProvider).has_value() || shared.filters.hasActiveFilters();
}

// Whole products read chunk by chunk while the controller lives; none once it is gone.
PosProductFetch productsWhileAlive(Weak weak) {
    return [weak](std::vector<std::string> chunk) {
        return readProductsWithBranchStock(whileAlive(weak), std::move(chunk));
    };
}

// The ids and the first page's cards in one trip, so the grid's first paint shows cards.
QCoro::Task<CatalogueListing> readPlainListing(Weak weak, CatalogueQuery q) {
    CatalogueListing result;
    QCoro::Task<ProductListing> listing = readProductListingWithBranchStock(
        whileAlive(std::move(weak)),
        PosRepository::listSearch(q.includeInactive, q.storeId, q.text, q.category),
        PosCatalogueGridModel::kPageSize);
    ProductListing read = co_await std::move(listing);
    result.all = read.ids.size();
    result.ids = std::move(read.ids);
    result.more = std::move(read.more);
    // `firstPage` stays unset for an empty list, so no cards are handed over without ids.
    if (!result.ids.empty()) {
        result.firstPage = std::move(read.cards);
    }
    co_return result;
}

// The ids the advanced filters keep of the search's list, with the cards of the first page.
QCoro::Task<CatalogueListing> readFilteredListing(Weak weak, std::shared_ptr<PosRepository> repo,
                                                  CatalogueQuery q) {
    // The advanced filters need whole products, so the full id list is read first, then reduced,
    // and only then are the first cards fetched.
    CatalogueListing result;
    QCoro::Task<std::vector<std::string>> listing =
        repo->productIds(q.includeInactive, q.storeId, q.text, q.category);
    result.ids = co_await std::move(listing);
    // Counted before the ids are moved into the filter. Counted afterwards, a list the filters
    // emptied would give 0 and look like a search that found nothing.
    result.all = result.ids.size();
    if (!result.ids.empty()) {
        QCoro::Task<std::vector<std::string>> filtering = filterPosProductIds(
            std::move(result.ids), productsWhileAlive(weak), std::move(q.filters), std::move(q.branchId));
        result.ids = co_await std::move(filtering);
    }
    // Skips the card read when the controller went away during filtering or no id is left.
    if (!containerOf(weak) || result.ids.empty())
        co_return result;
    // The first page is read with the list, so the grid shows whole cards on its first paint.
    const std::size_t firstPage = std::min<std::size_t>(result.ids.size(), PosCatalogueGridModel::kPageSize);
    // The range ends at the smaller of list length and page size, so a short list is not read past
    // its end.
    QCoro::Task<std::vector<PosProductCard>> cards = readProductCardsWithBranchStock(
        whileAlive(weak),
        std::vector<std::string>(result.ids.begin(), result.ids.begin() + std::ptrdiff_t(firstPage)));
    result.firstPage = co_await std::move(cards);
    co_return result;
}

}  // namespace

// `filtered` matters only when the search itself found nothing: 0 found gives noMatch with a
// filter set and noProducts without. With 40 found, 0 shown gives filteredOut and 12 shown gives
// results.
PosGridState posGridStateAfterRead(std::size_t all, std::size_t shown, bool filtered) {
    if (all == 0)
        return filtered ? PosGridState::noMatch : PosGridState::noProducts;
    return shown == 0 ? PosGridState::filteredOut : PosGridState::results;
}

PosCatalogueGridController::PosCatalogueGridController(ProviderContainer* container,
                                                       std::function<void(std::exception_ptr)> reportError,
                                                       QObject* modelParent)
    : shared_(std::make_shared<Shared>()) {
    shared_->container = container;
    // The loader captures the weak reference, not `this`, because the model belongs to
    // `modelParent` and may still ask for cards after the controller is gone.
    model_ = new PosCatalogueGridModel(
        [weak = Weak(shared_)](std::vector<std::string> ids) {
            return readProductCardsWithBranchStock(whileAlive(weak), std::move(ids));
        },
        std::move(reportError), modelParent);
    shared_->model = model_;
}

// Releasing `shared_` is what expires the weak references held by running reads. The model is not
// deleted here.
PosCatalogueGridController::~PosCatalogueGridController() = default;

const PosAdvancedFilters& PosCatalogueGridController::filters() const {
    return shared_->filters;
}

// True only for a real change, so the caller can tell whether a reload is due; none is started
// here.
bool PosCatalogueGridController::setFilters(PosAdvancedFilters filters) {
    if (filters == shared_->filters)
        return false;
    shared_->filters = std::move(filters);
    return true;
}

bool PosCatalogueGridController::hasFilterSet() const {
    return hasFilterSetIn(*shared_);
}

// An empty id counts as no store, so callers need only test for a value.
std::optional<std::string> PosCatalogueGridController::storeId() const {
    if (!shared_->container)
        return std::nullopt;
    auto id = shared_->container->read(activeStoreIdProvider);
    return id && !id->empty() ? id : std::nullopt;
}

std::optional<std::string> PosCatalogueGridController::branchId() const {
    return shared_->container ? shared_->container->read(activeBranchIdProvider) : std::nullopt;
}

// Answers the state the grid should show, or none when the caller should keep what it has: the
// controller is inactive, no store is set, a later reload took over, or the controller or model
// went away during the read. A failure is rethrown only if this read is still the current one.
QCoro::Task<std::optional<PosGridState>> PosCatalogueGridController::reload() {
    const auto store = storeId();
    if (!active_ || !store)
        co_return std::nullopt;
    ProviderContainer& container = *shared_->container;
    CatalogueQuery query{container.read(productIncludeInactiveProvider),
                         *store,
                         container.read(productQueryProvider),
                         container.read(productCategoryFilterProvider),
                         shared_->filters,
                         branchId()};
    const Weak weak = shared_;
    // Kept as locals because `this` may be gone after the wait; the code below it uses only these.
    // If one reload takes number 5 and the next takes 6, the first finds 5 against 6 when it ends
    // and drops its result.
    const std::uint64_t generation = ++shared_->generation;
    auto repository = container.read(posRepositoryProvider);
    // Worked out before `query` is moved into the chosen read.
    const bool filtered = query.filters.hasActiveFilters();
    QCoro::Task<CatalogueListing> reading = filtered ? readFilteredListing(weak, repository, std::move(query))
                                                     : readPlainListing(weak, std::move(query));
    // Held until the generation is known: the failure of a read already replaced is nobody's.
    std::exception_ptr failure;
    CatalogueListing listing;
    try {
        listing = co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
    }
    // This strong reference keeps the shared state alive through the remaining steps, which do not
    // wait again.
    const auto shared = weak.lock();
    if (!shared || generation != shared->generation || !shared->model)
        co_return std::nullopt;
    if (failure)
        std::rethrow_exception(failure);
    // The ids must be set before the state is worked out, since the number shown is the model's
    // row count.
    shared->model->setIds(std::move(listing.ids), std::move(listing.firstPage), std::move(listing.more));
    co_return posGridStateAfterRead(listing.all, static_cast<std::size_t>(shared->model->rowCount()),
                                    hasFilterSetIn(*shared));
}

QCoro::Task<std::vector<PosCategory>> PosCatalogueGridController::categories() {
    const auto store = storeId();
    if (!store)
        co_return std::vector<PosCategory>{};
    QCoro::Task<std::vector<PosCategory>> reading =
        shared_->container->read(posRepositoryProvider)->categories(*store);
    co_return co_await std::move(reading);
}

// Searches names within the grid's current query and category, but does not apply the advanced
// filters, so a name they hide can still be returned.
QCoro::Task<std::vector<ProductNameMatch>> PosCatalogueGridController::listedNames(std::string text,
                                                                                   bool wholeName,
                                                                                   std::size_t limit) {
    const auto store = storeId();
    if (!store)
        co_return std::vector<ProductNameMatch>{};
    ProviderContainer& container = *shared_->container;
    auto repository = container.read(posRepositoryProvider);
    QCoro::Task<std::vector<ProductNameMatch>> reading = repository->productNames(
        container.read(productIncludeInactiveProvider), *store, container.read(productQueryProvider),
        container.read(productCategoryFilterProvider), std::move(text), wholeName, limit);
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<PosProduct>> PosCatalogueGridController::productNamed(QString name) {
    // Taken before the first wait, after which `this` may no longer exist.
    const Weak weak = shared_;
    // Asks for a whole-name match and at most one result, so `front` below is the only candidate.
    QCoro::Task<std::vector<ProductNameMatch>> naming = listedNames(name.toStdString(), true, 1);
    std::vector<ProductNameMatch> named = co_await std::move(naming);
    if (named.empty())
        co_return std::nullopt;
    QCoro::Task<std::vector<PosProduct>> reading =
        readProductsWithBranchStock(whileAlive(weak), {named.front().id});
    std::vector<PosProduct> found = co_await std::move(reading);
    // The second read can come back empty even though the name matched, so this is checked
    // separately.
    co_return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

QCoro::Task<std::vector<PosProduct>> PosCatalogueGridController::products(std::vector<std::string> ids) {
    return readProductsWithBranchStock(whileAlive(shared_), std::move(ids));
}

// Reads inactive products too, whatever the grid's own setting, and skips the advanced filters, so
// the records also cover products those filters currently hide.
QCoro::Task<std::vector<PosProduct>> PosCatalogueGridController::filterSheetRecords() {
    const auto store = storeId();
    if (!store)
        co_return std::vector<PosProduct>{};
    ProviderContainer& container = *shared_->container;
    auto repository = container.read(posRepositoryProvider);
    const Weak weak = shared_;
    QCoro::Task<std::vector<std::string>> listing = repository->productIds(
        true, *store, container.read(productQueryProvider), container.read(productCategoryFilterProvider));
    std::vector<std::string> ids = co_await std::move(listing);
    QCoro::Task<std::vector<PosProduct>> records =
        loadPosFilterRecords(std::move(ids), productsWhileAlive(weak));
    co_return co_await std::move(records);
}

}  // namespace nelvo
