#pragma once

#include "features/catalog/domain/catalog_import_form.h"
#include "features/products/products.h"

#include <QCoroTask>
#include <QObject>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;
class TextController;

// What the import screens read and write the global catalogue through.
struct CatalogImportPorts {
    std::function<QCoro::Task<std::vector<CatalogCategorySummary>>()> categories;
    std::function<QCoro::Task<std::vector<CatalogProductSnapshot>>(CatalogProductFilter)> products;
    std::function<QCoro::Task<CatalogProductSnapshot>(std::string catalogProductId)> product;
    std::function<QCoro::Task<PosProduct>(CatalogImportDraft, std::string catalogProductId,
                                          std::string storeId)>
        importProduct;
    // After a successful import while the screen is still there: the product lists to read again.
    std::function<void()> imported;
};

// The sale repository, and after an import the catalogue and category providers.
CatalogImportPorts catalogImportPorts(ProviderContainer* container);

// The state behind both import screens: the browsed list, the selection, the filters and the
// override form, and the loads and the import. Every answer carries the number of its request and
// only the newest one of its kind is applied, so a slow earlier answer can neither replace a newer
// list nor become the product that is imported.
class CatalogImportController final : public QObject {
    Q_OBJECT

public:
    struct Options {
        // Empty: nothing can be imported.
        std::string storeId{};
        // The sheet's full load keeps the search text and the barcode; the page's reads no filter.
        bool fullLoadKeepsSearch = false;
        std::optional<std::string> initialBarcode{};
        std::optional<std::string> initialSearch{};
    };

    CatalogImportController(CatalogImportPorts ports, Options options, QObject* parent = nullptr);
    ~CatalogImportController() override;

    // The form's texts; number fields hold plain number text.
    TextController* query() const { return query_; }
    TextController* barcode() const { return barcode_; }
    TextController* nameOverride() const { return nameOverride_; }
    TextController* skuOverride() const { return skuOverride_; }
    TextController* localReferenceCode() const { return localReferenceCode_; }
    TextController* priceOverride() const { return priceOverride_; }
    TextController* compareAtPriceOverride() const { return compareAtPriceOverride_; }
    TextController* costOverride() const { return costOverride_; }
    TextController* stockThresholdLow() const { return stockThresholdLow_; }
    TextController* stockThresholdHigh() const { return stockThresholdHigh_; }
    TextController* additionalBarcodes() const { return additionalBarcodes_; }
    TextController* localNotes() const { return localNotes_; }

    const std::string& storeId() const { return options_.storeId; }
    const std::vector<CatalogCategorySummary>& categories() const { return categories_; }
    const std::vector<catalog_import::FlatCategory>& flatCategories() const { return flatCategories_; }
    const std::vector<CatalogProductSnapshot>& products() const { return products_; }
    const std::optional<CatalogProductSnapshot>& selected() const { return selected_; }
    const std::optional<std::string>& categoryFilter() const { return categoryFilter_; }
    const std::optional<std::string>& statusFilter() const { return statusFilter_; }
    const std::optional<std::string>& taxProfileId() const { return taxProfileId_; }
    bool active() const { return active_; }
    bool sellable() const { return sellable_; }
    bool loading() const { return loading_; }
    bool importing() const { return importing_; }
    // A tapped product is being fetched.
    bool selecting() const { return selectionRunning_.has_value(); }
    std::exception_ptr loadError() const { return loadError_; }
    bool canImport() const;

    // Only stored; the list follows at the next filtered load.
    void setCategoryFilter(std::optional<std::string> id);
    void setStatusFilter(std::optional<std::string> status);
    void setTaxProfileId(std::optional<std::string> id);
    void setActive(bool active);
    void setSellable(bool sellable);

    catalog_import::ImportForm form() const;

    // The category tree, then the first page of products; selects the first one.
    void load();
    // The products with every filter; selects the first one.
    void applyFilters();
    // Fetches the product in full and selects it when its answer is still the newest.
    void selectProduct(const std::string& catalogProductId);
    void importSelected();

signals:
    void changed();
    // After a successful import: the screen closes with true.
    void importSucceeded();
    void importFailed(std::exception_ptr error);
    // A failed fetch of a tapped product: nothing changes on screen.
    void selectionFailed(std::exception_ptr error);

private:
    void startProductsLoad(bool withCategories, CatalogProductFilter filter);
    void applyList(std::uint64_t listNumber, std::uint64_t selectionNumber,
                   std::optional<std::vector<CatalogCategorySummary>> categories,
                   std::vector<CatalogProductSnapshot> products);
    void endList(std::uint64_t listNumber, std::exception_ptr error);
    void seed(const CatalogProductSnapshot& product);

    CatalogImportPorts ports_;
    Options options_;
    TextController* query_;
    TextController* barcode_;
    TextController* nameOverride_;
    TextController* skuOverride_;
    TextController* localReferenceCode_;
    TextController* priceOverride_;
    TextController* compareAtPriceOverride_;
    TextController* costOverride_;
    TextController* stockThresholdLow_;
    TextController* stockThresholdHigh_;
    TextController* additionalBarcodes_;
    TextController* localNotes_;

    std::vector<CatalogCategorySummary> categories_;
    std::vector<catalog_import::FlatCategory> flatCategories_;
    std::vector<CatalogProductSnapshot> products_;
    std::optional<CatalogProductSnapshot> selected_;
    std::optional<std::string> categoryFilter_;
    std::optional<std::string> statusFilter_;
    std::optional<std::string> taxProfileId_;
    bool active_ = true;
    bool sellable_ = true;
    bool loading_ = true;
    bool importing_ = false;
    std::exception_ptr loadError_;
    std::uint64_t listNumber_ = 0;
    std::uint64_t selectionNumber_ = 0;
    std::optional<std::uint64_t> selectionRunning_;
};

}  // namespace nelvo
