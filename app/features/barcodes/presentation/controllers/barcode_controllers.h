#pragma once

#include "core/state/pos_state_notifier.h"
#include "core/state/state.h"
#include "features/barcodes/domain/barcode_manager_catalog.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/domain/pos_barcode_resolution.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// A text state that starts as "all" (the manager's filters).
class BarcodeFilterNotifier final : public PosStateNotifier<std::string> {
public:
    std::string build() override { return "all"; }
};

// The barcode manager's data. None of it is disposed with the page: the search text and the
// filters are there again when the user comes back, and the catalogues are read again only when
// invalidated or when the store changes.
// The active store's barcode rows (inactive products included); empty without a store.
extern const FutureProvider<std::shared_ptr<const BarcodeManagerCatalog>> barcodeCatalogProductsProvider;
// The first rows of that list (incomplete), shown while the whole list is read the first time.
extern const FutureProvider<std::shared_ptr<const BarcodeManagerCatalog>> barcodeCatalogFirstRowsProvider;
inline constexpr std::size_t kBarcodeManagerFirstProducts = 120;
extern const FutureProvider<std::vector<PosBarcodeGenerationRule>> barcodeGenerationRulesCatalogProvider;
extern const FutureProvider<std::vector<PosBarcodeLabelTemplate>> barcodeLabelTemplatesCatalogProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> barcodeManagerSearchQueryProvider;
extern const NotifierProvider<BarcodeFilterNotifier> barcodeManagerStatusFilterProvider;
extern const NotifierProvider<BarcodeFilterNotifier> barcodeManagerContextFilterProvider;
extern const NotifierProvider<BarcodeFilterNotifier> barcodeManagerPurposeFilterProvider;
// The rows that pass the search and the filters, in display order; the catalogue's loading state
// or error passes through unchanged.
extern const Provider<AsyncValue<BarcodeManagerRows>> barcodeManagerItemsProvider;

// The scan tester's options and its last result, kept while the user is elsewhere.
class BarcodeTesterPurposeNotifier final : public PosStateNotifier<std::optional<std::string>> {
public:
    std::optional<std::string> build() override { return std::string("sale"); }
};
class BarcodeTesterFlagOn final : public PosStateNotifier<bool> {
public:
    bool build() override { return true; }
};

// The last resolution of the scan tester: none yet, in progress, a result or the error.
class BarcodeScanTesterController final : public AsyncNotifier<std::optional<PosBarcodeResolution>> {
public:
    QCoro::Task<std::optional<PosBarcodeResolution>> build() override;
    // Resolves the code as the sale screen's scanning does, marked as coming from the tester.
    QCoro::Task<void> resolve(std::string rawCode);
    void clear();
};

extern const NotifierProvider<BarcodeTesterPurposeNotifier> barcodeScanTesterPurposeProvider;
extern const NotifierProvider<BarcodeTesterFlagOn> barcodeScanTesterAutoSubmitProvider;
extern const NotifierProvider<BarcodeTesterFlagOn> barcodeScanTesterRemoteFallbackProvider;
extern const NotifierProvider<BarcodeTesterFlagOn> barcodeScanTesterKeepFocusProvider;
extern const NotifierProvider<PosStateNotifier<bool>> barcodeScanTesterLogProvider;
extern const AsyncNotifierProvider<BarcodeScanTesterController> barcodeScanTesterControllerProvider;

// The English text of the state error a resolution without a store ends in.
inline constexpr const char* kNoActiveStoreContext = "No active store context is available.";

}  // namespace nelvo
