#pragma once

#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class CatalogueLocalStore;

// A full catalogue refresh written into scratch tables (in a scratch file beside the database) a
// batch at a time as its pages arrive, then put in place of the store's rows in one transaction. No list of
// the whole catalogue is held in memory, and until that last transaction the stored catalogue is the old one,
// whole: a refresh that fails on any page leaves it as it was.
class CatalogueStaging {
public:
    explicit CatalogueStaging(std::shared_ptr<CatalogueLocalStore> local);

    // Makes empty scratch tables for this refresh (those a stopped process left are deleted).
    QCoro::Task<void> begin();
    // Stages the products' rows and barcode rows; the products are numbered `firstArrival`,
    // `firstArrival` + 1 and so on, the numbers `putInPlace` names them by.
    QCoro::Task<void> add(std::vector<PosProduct> products, std::int64_t firstArrival);
    // In one transaction: the store's categories (with the shared ones), products and barcode rows
    // give way to `categories` and the staged products named in `kept`, in that order, written as
    // replaceCatalog writes a list (a product whose cost the service withheld keeps its stored
    // cost; a barcode id repeated keeps its first place and its last row). The scratch file goes
    // after that transaction has committed (a failure to delete it is logged, not passed on).
    QCoro::Task<void> putInPlace(std::vector<PosCategory> categories, std::vector<std::int64_t> kept,
                                 std::string storeId);
    // Deletes the scratch file (of a refresh that failed, or after the put-in-place), outside any
    // transaction.
    QCoro::Task<void> discard();

private:
    std::shared_ptr<CatalogueLocalStore> local_;
    std::string name_;
    std::string products_;
    std::string barcodes_;
    // One past the highest arrival number staged.
    std::int64_t staged_ = 0;
    // Whether a staged product's cost was withheld by the service.
    bool costWithheld_ = false;
};

}  // namespace nelvo
