#pragma once

#include <QCoroTask>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace nelvo {

class PosCatalogueGridModel;
class ProviderContainer;
struct PosAdvancedFilters;
struct PosCategory;
struct PosProduct;
struct ProductNameMatch;

// What the sale page's catalogue grid shows.
enum class PosGridState { loading, error, noProducts, noMatch, filteredOut, results };

// The face a finished read leaves the grid with: `all` products the search listed before the
// advanced filters, `shown` of them left after, `filtered` when any search or filter is set.
PosGridState posGridStateAfterRead(std::size_t all, std::size_t shown, bool filtered);

// The sale page's catalogue behind its grid: reads the list of the current search (the listing
// with its first cards in one trip, or, under advanced filters, the ids filtered by their whole
// products), hands it to the grid's model and keeps a load generation so that only the latest
// read lands. Every read of the page's catalogue goes through it.
class PosCatalogueGridController {
public:
    // The model is parented to `modelParent`; failures of its page reads go to `reportError`.
    PosCatalogueGridController(ProviderContainer* container,
                               std::function<void(std::exception_ptr)> reportError, QObject* modelParent);
    ~PosCatalogueGridController();
    PosCatalogueGridController(const PosCatalogueGridController&) = delete;
    PosCatalogueGridController& operator=(const PosCatalogueGridController&) = delete;

    PosCatalogueGridModel* model() const { return model_; }

    // Reads start once the page has shown its first frame.
    void activate() { active_ = true; }
    bool isActive() const { return active_; }

    const PosAdvancedFilters& filters() const;
    // False when they are the ones already applied.
    bool setFilters(PosAdvancedFilters filters);
    // A search text, a category or an advanced filter narrows the list.
    bool hasFilterSet() const;

    std::optional<std::string> storeId() const;
    std::optional<std::string> branchId() const;

    // Reads the current search's list into the model and ends with the grid's face; none when the
    // controller is not active, no store is open, a later read started meanwhile or the controller
    // is gone. A failure of the latest read is thrown.
    QCoro::Task<std::optional<PosGridState>> reload();
    QCoro::Task<std::vector<PosCategory>> categories();
    // Of the list the grid shows before the advanced filters, the names that contain `text`.
    QCoro::Task<std::vector<ProductNameMatch>> listedNames(std::string text, bool wholeName,
                                                           std::size_t limit);
    // The whole product of the listed one named `name`; none when there is none.
    QCoro::Task<std::optional<PosProduct>> productNamed(QString name);
    // Whole products with the branch stock, in the order of `ids`; gone ones are left out.
    QCoro::Task<std::vector<PosProduct>> products(std::vector<std::string> ids);
    // Every product of the current search, inactive ones included, for the filter sheet.
    QCoro::Task<std::vector<PosProduct>> filterSheetRecords();

    // What the reads still running hold of the controller (defined beside them).
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    PosCatalogueGridModel* model_ = nullptr;
    bool active_ = false;
};

}  // namespace nelvo
