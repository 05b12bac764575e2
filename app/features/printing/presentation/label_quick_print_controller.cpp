/*
 * Runs the product search behind the label shortcut and keeps one product current. A search reads
 * the store, category filter and inactive switch afresh from the container and hands its matches
 * to list(), which settles the choice before it tells the listener. Catalogue writes and filter
 * changes come back into load() with the last query. A counter marks the searches, so an answer
 * overtaken by a newer search is dropped.
 */
#include "features/printing/presentation/label_quick_print_controller.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "features/products/products.h"
#include "features/sale/sale.h"

#include <algorithm>

namespace nelvo {
namespace {

// The coroutine holds its own shared_ptr, so the store stays alive while a search is suspended.
QCoro::Task<std::vector<ProductNameMatch>> searchLabelProducts(std::shared_ptr<CatalogueLocalStore> source,
                                                               ProductSearchRequest request,
                                                               std::size_t limit) {
    QCoro::Task<std::vector<ProductNameMatch>> searching =
        source->searchProductNames(std::move(request), std::string(), false, limit);
    co_return co_await std::move(searching);
}

// Asks the batch reader for one id; an empty answer becomes nullopt, so a missing product is no
// error.
QCoro::Task<std::optional<PosProduct>> readLabelProduct(std::shared_ptr<CatalogueLocalStore> source,
                                                        std::string id) {
    std::vector<std::string> ids{std::move(id)};
    QCoro::Task<std::vector<PosProduct>> reading = source->readProductsByIds(std::move(ids));
    std::vector<PosProduct> products = co_await std::move(reading);
    if (products.empty()) {
        co_return std::nullopt;
    }
    co_return std::move(products.front());
}

}  // namespace

LabelQuickPrintController::LabelQuickPrintController(ProviderContainer& container, std::size_t limit,
                                                     Listeners listeners, QObject* parent)
    : QObject(parent), container_(container), limit_(limit), listeners_(std::move(listeners)) {}

void LabelQuickPrintController::watchCatalogue() {
    // The notifier doubles as the mark that watching has begun, so load() comes here once. The
    // subscription is declared after it in the class and is therefore destroyed before it.
    notifier_ =
        std::make_unique<db::TableChangeNotifier>(*container_.read(catalogueLocalStoreProvider)->database());
    catalogueWritten_ = notifier_->subscribe({"pos_product_entries"},
                                             [this](const std::vector<std::string>&) { load(query_); });
    container_.listen(productIncludeInactiveProvider, this, [this](const bool&) { load(query_); });
    container_.listen(productCategoryFilterProvider, this,
                      [this](const std::optional<std::string>&) { load(query_); });
}

// Takes the query by value because the watchers call load(query_): the argument is already a copy
// when it is moved back into query_.
void LabelQuickPrintController::load(std::string query) {
    query_ = std::move(query);
    if (!notifier_) {
        watchCatalogue();
    }
    const std::optional<std::string> storeId = container_.read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        list({});
        return;
    }
    ProductSearchRequest request;
    request.storeId = *storeId;
    request.query = query_;
    request.includeInactive = container_.read(productIncludeInactiveProvider);
    request.categoryId = container_.read(productCategoryFilterProvider);
    // Must be read before the request is moved away. An empty result counts as an empty catalogue
    // only when nothing was typed.
    const bool unfiltered = request.query.empty();
    const int generation = ++generation_;
    startGuarded<std::vector<ProductNameMatch>>(
        this, searchLabelProducts(container_.read(catalogueLocalStoreProvider), std::move(request), limit_),
        [this, generation, unfiltered](std::vector<ProductNameMatch> matches) {
            if (generation == generation_) {
                catalogueEmpty_ = unfiltered && matches.empty();
                list(std::move(matches));
            }
        },
        [this, generation](std::exception_ptr error) {
            if (generation == generation_ && listeners_.failed) {
                listeners_.failed(error);
            }
        },
        "label quick print products");
}

void LabelQuickPrintController::list(std::vector<ProductNameMatch> matches) {
    matches_ = std::move(matches);
    // The first product ever listed becomes the choice and later searches keep it. After a list of
    // A and B the choice is A; a search that lists only C makes C current, and A is current again
    // once it is listed.
    if (!catalogueEmpty_ && !chosenId_) {
        chosenId_ = currentProductId();
    }
    if (listeners_.listed) {
        listeners_.listed();
    }
}

void LabelQuickPrintController::choose(std::string id) {
    chosenId_ = std::move(id);
}

std::optional<std::string> LabelQuickPrintController::currentProductId() const {
    if (chosenId_) {
        const auto listed =
            std::find_if(matches_.begin(), matches_.end(),
                         [this](const ProductNameMatch& match) { return match.id == *chosenId_; });
        if (listed != matches_.end()) {
            return listed->id;
        }
    }
    if (matches_.empty()) {
        return std::nullopt;
    }
    return matches_.front().id;
}

QCoro::Task<std::optional<PosProduct>> LabelQuickPrintController::product(std::string id) const {
    return readLabelProduct(container_.read(catalogueLocalStoreProvider), std::move(id));
}

}  // namespace nelvo
