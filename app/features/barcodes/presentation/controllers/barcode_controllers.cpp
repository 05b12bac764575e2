/*
 * Connects the barcode manager and the scan tester to the application's state. The manager's reads
 * watch the active store, so they run again when it changes, and one provider joins the two
 * catalogue reads with the search text and filters into the rows to show. The tester works on
 * demand instead: each resolve takes the store, branch and options as they are at that moment and
 * publishes loading, then a result or an error. Without a store the manager's lists are empty,
 * whereas the tester reports an error.
 */
#include "features/barcodes/presentation/controllers/barcode_controllers.h"

#include "features/barcodes/data/barcode_catalog_reader.h"
#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/sale/sale.h"

#include <functional>
#include <stdexcept>

namespace nelvo {

namespace {

// Folds an empty id into nullopt, so callers have one case to test. It watches the id, which is
// what makes the calling provider run again when the store changes.
std::optional<std::string> activeStore(Ref& ref) {
    std::optional<std::string> storeId = ref.watch(activeStoreIdProvider);
    if (storeId && storeId->empty()) {
        return std::nullopt;
    }
    return storeId;
}

using CatalogRead = QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>>;

CatalogRead noCatalog() {
    // Must be a real catalogue with no rows: barcodeManagerItemsProvider takes a null pointer for
    // a list not yet read and would go on loading.
    co_return std::make_shared<const BarcodeManagerCatalog>(std::vector<BarcodeManagerItem>{});
}

// Without an active store there is nothing to read: the list is empty, not failed.
CatalogRead readOfActiveStore(
    Ref& ref, const std::function<CatalogRead(std::shared_ptr<PosRepository>, std::string)>& read) {
    const std::optional<std::string> storeId = activeStore(ref);
    if (!storeId) {
        return noCatalog();
    }
    // `read` may refer to a temporary std::function. That holds because this is no coroutine and
    // calls it before returning; the repository and the id go into the task by value.
    return read(ref.watch(posRepositoryProvider), *storeId);
}

}  // namespace

const FutureProvider<std::shared_ptr<const BarcodeManagerCatalog>> barcodeCatalogProductsProvider{
    "barcodeCatalogProductsProvider",
    [](Ref& ref) { return readOfActiveStore(ref, readBarcodeManagerCatalog); }};

const FutureProvider<std::shared_ptr<const BarcodeManagerCatalog>> barcodeCatalogFirstRowsProvider{
    "barcodeCatalogFirstRowsProvider", [](Ref& ref) {
        // Adapts the three-argument read to the two-argument form readOfActiveStore expects,
        // fixing the limit at kBarcodeManagerFirstProducts, which is 120.
        return readOfActiveStore(ref, [](std::shared_ptr<PosRepository> repository, std::string storeId) {
            return readBarcodeManagerFirstRows(std::move(repository), std::move(storeId),
                                               kBarcodeManagerFirstProducts);
        });
    }};

const FutureProvider<std::vector<PosBarcodeGenerationRule>> barcodeGenerationRulesCatalogProvider{
    "barcodeGenerationRulesCatalogProvider",
    [](Ref& ref) -> QCoro::Task<std::vector<PosBarcodeGenerationRule>> {
        const std::optional<std::string> storeId = activeStore(ref);
        if (!storeId) {
            co_return std::vector<PosBarcodeGenerationRule>{};
        }
        // Watched before the first co_await, so the provider's dependencies are known before the
        // read suspends. The local shared pointer keeps the repository alive until the read is
        // done, even if its provider is replaced meanwhile.
        std::shared_ptr<PosBarcodeRepository> repository = ref.watch(posBarcodeRepositoryProvider);
        QCoro::Task<std::vector<PosBarcodeGenerationRule>> reading = repository->generationRules(*storeId);
        std::vector<PosBarcodeGenerationRule> rules = co_await std::move(reading);
        co_return rules;
    }};

const FutureProvider<std::vector<PosBarcodeLabelTemplate>> barcodeLabelTemplatesCatalogProvider{
    "barcodeLabelTemplatesCatalogProvider",
    [](Ref& ref) -> QCoro::Task<std::vector<PosBarcodeLabelTemplate>> {
        const std::optional<std::string> storeId = activeStore(ref);
        if (!storeId) {
            co_return std::vector<PosBarcodeLabelTemplate>{};
        }
        // Held across the await for the same reason as in the rules provider above.
        std::shared_ptr<PosBarcodeRepository> repository = ref.watch(posBarcodeRepositoryProvider);
        QCoro::Task<std::vector<PosBarcodeLabelTemplate>> reading = repository->labelTemplates(*storeId);
        std::vector<PosBarcodeLabelTemplate> templates = co_await std::move(reading);
        co_return templates;
    }};

const NotifierProvider<PosStateNotifier<std::string>> barcodeManagerSearchQueryProvider{
    "barcodeManagerSearchQueryProvider"};
const NotifierProvider<BarcodeFilterNotifier> barcodeManagerStatusFilterProvider{
    "barcodeManagerStatusFilterProvider"};
const NotifierProvider<BarcodeFilterNotifier> barcodeManagerContextFilterProvider{
    "barcodeManagerContextFilterProvider"};
const NotifierProvider<BarcodeFilterNotifier> barcodeManagerPurposeFilterProvider{
    "barcodeManagerPurposeFilterProvider"};

const Provider<AsyncValue<BarcodeManagerRows>> barcodeManagerItemsProvider{
    "barcodeManagerItemsProvider", [](Ref& ref) -> AsyncValue<BarcodeManagerRows> {
        // The first rows are watched first, so their one read reaches the database thread before
        // the whole list's, which may have to build the search index.
        const AsyncValue<std::shared_ptr<const BarcodeManagerCatalog>> first =
            ref.watch(barcodeCatalogFirstRowsProvider);
        const AsyncValue<std::shared_ptr<const BarcodeManagerCatalog>> catalog =
            ref.watch(barcodeCatalogProductsProvider);
        BarcodeManagerFilter filter;
        // The search text and filters are watched here and not in the catalogue providers, so
        // changing them filters the list already in memory and starts no new read.
        filter.search = ref.watch(barcodeManagerSearchQueryProvider);
        filter.status = ref.watch(barcodeManagerStatusFilterProvider);
        filter.context = ref.watch(barcodeManagerContextFilterProvider);
        filter.purpose = ref.watch(barcodeManagerPurposeFilterProvider);
        using Rows = AsyncValue<BarcodeManagerRows>;
        const auto* loaded = catalog.valueOrNull();
        // Two checks: valueOrNull gives a null pointer when there is no value, and the shared
        // pointer it leads to may itself be null.
        if (!loaded || !*loaded) {
            // Tested before the first rows, so a failed first read of the whole list shows its
            // error even when first rows are available.
            if (catalog.hasError()) {
                return Rows::error(catalog.error());
            }
            // Until the whole list is read the first rows show, already in their places.
            const auto* firstRows = first.valueOrNull();
            if (firstRows && *firstRows) {
                return Rows::data(filterBarcodeManagerRows(*firstRows, filter)).reloading();
            }
            // Also reached when only the first rows failed: their error is not reported, and the
            // state stays loading until the whole list arrives or fails.
            return Rows::loading();
        }
        // A reload or a failed reload keeps showing the rows of the list loaded before.
        BarcodeManagerRows rows = filterBarcodeManagerRows(*loaded, filter);
        if (catalog.hasError()) {
            return Rows::error(catalog.error(), std::move(rows));
        }
        // With a catalogue loaded before, a reload in progress shows its rows marked as reloading;
        // a finished read shows them as plain data.
        return catalog.isLoading() ? Rows::data(std::move(rows)).reloading() : Rows::data(std::move(rows));
    }};

QCoro::Task<std::optional<PosBarcodeResolution>> BarcodeScanTesterController::build() {
    // "No scan yet" is a value, not a loading state. Nothing is watched here, so changing the
    // store or an option does not reset the last result.
    co_return std::nullopt;
}

QCoro::Task<void> BarcodeScanTesterController::resolve(std::string rawCode) {
    // Everything below uses read and not watch: the request is a snapshot, and options changed
    // during a resolve apply to the next one.
    Ref& r = ref();
    const std::optional<std::string> storeId = r.read(activeStoreIdProvider);
    // Treats an empty id as no store, as activeStore does; that helper is not used because it
    // would watch the id.
    if (!storeId || storeId->empty()) {
        setState(AsyncValue<std::optional<PosBarcodeResolution>>::error(
            std::make_exception_ptr(std::logic_error(kNoActiveStoreContext))));
        co_return;
    }
    BarcodeResolutionRequest request;
    request.barcode = std::move(rawCode);
    request.storeId = *storeId;
    request.branchId = r.read(activeBranchIdProvider);
    request.allowRemoteFallback = r.read(barcodeScanTesterRemoteFallbackProvider);
    request.log = r.read(barcodeScanTesterLogProvider);
    // A cleared purpose falls back to "sale", the value its notifier also starts with.
    request.purpose = r.read(barcodeScanTesterPurposeProvider).value_or("sale");
    request.scanContext = "playground";
    request.sourceChannel = "scanner_playground";
    std::shared_ptr<PosBarcodeRepository> repository = r.read(posBarcodeRepositoryProvider);
    // Published before the repository is called, so the tester shows progress for the whole of the
    // resolve.
    setState(AsyncValue<std::optional<PosBarcodeResolution>>::loading());
    // Covers both the call and the await, so an exception from either becomes the error state and
    // does not leave the task.
    try {
        QCoro::Task<PosBarcodeResolution> resolving = repository->resolveBarcode(std::move(request));
        PosBarcodeResolution resolution = co_await std::move(resolving);
        setState(AsyncValue<std::optional<PosBarcodeResolution>>::data(std::move(resolution)));
    } catch (...) {
        setState(AsyncValue<std::optional<PosBarcodeResolution>>::error(std::current_exception()));
    }
}

void BarcodeScanTesterController::clear() {
    // Returns to the state build() starts with.
    setState(AsyncValue<std::optional<PosBarcodeResolution>>::data(std::nullopt));
}

const NotifierProvider<BarcodeTesterPurposeNotifier> barcodeScanTesterPurposeProvider{
    "barcodeScanTesterPurposeProvider"};
const NotifierProvider<BarcodeTesterFlagOn> barcodeScanTesterAutoSubmitProvider{
    "barcodeScanTesterAutoSubmitProvider"};
const NotifierProvider<BarcodeTesterFlagOn> barcodeScanTesterRemoteFallbackProvider{
    "barcodeScanTesterRemoteFallbackProvider"};
const NotifierProvider<BarcodeTesterFlagOn> barcodeScanTesterKeepFocusProvider{
    "barcodeScanTesterKeepFocusProvider"};
// Built on the base notifier and not on BarcodeTesterFlagOn, so it does not share the starting
// value of true that the other switches have.
const NotifierProvider<PosStateNotifier<bool>> barcodeScanTesterLogProvider{"barcodeScanTesterLogProvider"};
const AsyncNotifierProvider<BarcodeScanTesterController> barcodeScanTesterControllerProvider{
    "barcodeScanTesterControllerProvider"};

}  // namespace nelvo
