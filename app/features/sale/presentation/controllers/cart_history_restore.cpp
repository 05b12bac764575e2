/*
 * Builds a review of a past sale's lines against the current catalogue, then puts the chosen lines
 * back into the open cart. The loading step takes its reads as a bundle of functions and needs no
 * container itself. A remote read that fails is logged and replaced by what is held locally. The
 * finished drafts are judged together once, and a blocked one loses its selection. The last step
 * empties the cart before it adds the first selection.
 */
#include "features/sale/presentation/controllers/cart_history_restore.h"

#include "core/state/state.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include <map>
#include <memory>
#include <set>

namespace nelvo {
namespace {

// Takes `sources` and `id` by value so that both live in the coroutine's frame while it is
// suspended.
QCoro::Task<std::optional<PosProduct>> currentProduct(RestoreDraftSources sources, std::string id) {
    try {
        QCoro::Task<PosProduct> refreshing = sources.refreshProduct(id);
        co_return co_await std::move(refreshing);
    } catch (...) {
        // The service is out of reach or refused: the local copy stands in.
        posLogger().warning("restore_product_remote_failed", nullptr, errorText(std::current_exception()));
    }
    // Stands after the handler because C++ allows no co_await inside a catch block. A product
    // found remotely has already returned above.
    QCoro::Task<std::optional<PosProduct>> reading = sources.localProduct(id);
    co_return co_await std::move(reading);
}

}  // namespace

// The stock functions keep a pointer to the container, so it must outlive the returned sources.
// They read the stock provider anew at each call, whereas `branchId` is fixed at the moment this
// runs: a branch switched afterwards does not change sources already made.
RestoreDraftSources restoreDraftSourcesOf(ProviderContainer& container) {
    RestoreDraftSources sources;
    const auto repository = container.read(posRepositoryProvider);
    sources.refreshProduct = [repository](std::string id) {
        return repository->refreshProduct(std::move(id));
    };
    sources.localProduct = [repository](std::string id) { return repository->product(std::move(id)); };
    ProviderContainer* c = &container;
    sources.stocks = [c]() { return c->future(posInventoryBranchStocksProvider); };
    sources.stocksAtHand = [c]() {
        const auto held = c->read(posInventoryBranchStocksProvider);
        return held.hasValue() ? *held.value() : std::vector<InventoryStockRecord>{};
    };
    sources.branchId = container.read(activeBranchIdProvider);
    return sources;
}

QCoro::Task<std::vector<RestoreLineDraft>> loadRestoreDrafts(RestoreDraftSources sources, PosSaleRecord sale,
                                                             RestoreReviewContext context) {
    std::vector<InventoryStockRecord> stocks;
    try {
        // Both the call and the await sit inside the try, so a failure in either one leads to the
        // rows at hand.
        QCoro::Task<std::vector<InventoryStockRecord>> reading = sources.stocks();
        stocks = co_await std::move(reading);
    } catch (...) {
        posLogger().warning("restore_stocks_remote_failed", nullptr, errorText(std::current_exception()));
        stocks = sources.stocksAtHand ? sources.stocksAtHand() : std::vector<InventoryStockRecord>{};
    }

    // Every product is asked for before the first answer is awaited, so the fetches overlap.
    std::vector<std::string> ids;
    // Several lines may sell the same product, for instance in two units. Lines with products P1,
    // P2, P1 give the ids P1, P2, and so two fetches instead of three.
    std::set<std::string> seen;
    for (const CartLine& line : sale.cartSnapshot.lines) {
        if (seen.insert(line.productId).second) {
            ids.push_back(line.productId);
        }
    }
    std::vector<QCoro::Task<std::optional<PosProduct>>> fetching;
    fetching.reserve(ids.size());
    for (const std::string& id : ids) {
        fetching.push_back(currentProduct(sources, id));
    }
    std::map<std::string, PosProduct> products;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::optional<PosProduct> product = co_await std::move(fetching[i]);
        // A product gone from both places gets no map entry, and each of its lines becomes a draft
        // without a product.
        if (!product) {
            continue;
        }
        // Only this product's rows go into the merge, which is given a list of one product.
        // `front()` below relies on the merge returning that product.
        std::vector<InventoryStockRecord> own;
        for (const InventoryStockRecord& row : stocks) {
            if (row.storeProductId == product->id) {
                own.push_back(row);
            }
        }
        std::vector<PosProduct> merged =
            mergeInventoryStocksIntoProductCatalog({std::move(*product)}, own, sources.branchId);
        // Keyed by the id that was asked for, since the lines are matched by their own `productId`
        // and not by the id the answer carries.
        products.emplace(ids[i], std::move(merged.front()));
    }

    std::vector<RestoreLineDraft> drafts;
    drafts.reserve(sale.cartSnapshot.lines.size());
    for (const CartLine& line : sale.cartSnapshot.lines) {
        const auto found = products.find(line.productId);
        drafts.push_back(makeRestoreLineDraft(
            line, found == products.end() ? std::nullopt : std::optional<PosProduct>(found->second)));
    }
    // Judged once, with the selection as the drafts were made, before the loop changes it. The
    // loop relies on `assessments[i]` belonging to `drafts[i]`.
    const RestoreReviewSnapshot snapshot = buildRestoreReviewSnapshot(drafts, context);
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        if (drafts[i].selected && snapshot.assessments[i].isBlocked()) {
            drafts[i].selected = false;
        }
    }
    co_return drafts;
}

RestoreReviewContext restoreReviewContextOf(ProviderContainer& container, const PosSaleRecord& sale,
                                            const QString& languageCode) {
    RestoreReviewContext context;
    context.pricing = container.read(cartPricingServiceProvider);
    // Uses the profiles held at this moment and waits for nothing; when none are held,
    // `taxProfiles` keeps its default.
    if (const auto held = container.read(taxProfilesProvider); held.valueOrNull()) {
        context.taxProfiles = *held.valueOrNull();
    }
    const auto storeId = container.read(activeStoreIdProvider);
    const auto branchId = container.read(activeBranchIdProvider);
    // An empty active id counts as none. With active branch "B2" and a sale from "B1" the review
    // is for "B2"; with no active branch it is for "B1".
    context.storeId = storeId && !storeId->empty() ? storeId : std::optional<std::string>(sale.storeId);
    context.branchId = branchId && !branchId->empty() ? branchId : sale.branchId;
    context.documentType = container.read(checkoutDocumentTypeProvider);
    context.languageCode = languageCode;
    return context;
}

// The container is held by reference across every await, so it must outlive the task. Each add is
// awaited before the next begins, which keeps the order of the selections. If the second of three
// is refused, the outcome is 2 restored and one name in `refused`. An exception is not counted as
// a refusal: it ends the restore.
QCoro::Task<CartRestoreOutcome> restoreSelectionsIntoCart(ProviderContainer& container,
                                                          std::vector<RestoreCartSelection> selections) {
    const std::shared_ptr<CartController> cart = container.notifier(cartControllerProvider);
    QCoro::Task<void> clearing = cart->clear();
    co_await std::move(clearing);
    // The line selected before belonged to the cart just cleared, so the selection goes with it.
    container.notifier(selectedCartLineIdProvider)->set(std::nullopt);
    CartRestoreOutcome outcome;
    for (RestoreCartSelection& selection : selections) {
        AddProductOptions options;
        options.modifiers = selection.line.modifiers;
        options.note = selection.line.note;
        options.quantity = selection.quantity;
        options.variant = selection.variant;
        const std::string name = selection.line.productName;
        QCoro::Task<bool> adding =
            cart->addProduct(std::move(selection.product), selection.unit, std::move(options));
        if (co_await std::move(adding)) {
            ++outcome.restored;
        } else {
            outcome.refused.push_back(name);
        }
    }
    co_return outcome;
}

}  // namespace nelvo
