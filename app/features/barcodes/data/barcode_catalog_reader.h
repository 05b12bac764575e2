#pragma once

#include "features/barcodes/domain/barcode_manager_catalog.h"

#include <QCoroTask>

#include <memory>
#include <string>

namespace nelvo {

class PosRepository;

// The store's barcode rows, inactive products included, in the product order of the sale data
// (one product per catalogue identity). Each product is decoded from the columns its barcodes
// need, expanded and let go, so the whole catalogue is never held decoded. The database is read a
// slice at a time and the slices decode on worker threads. A row that does not decode fails the
// read.
QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> readBarcodeManagerCatalog(
    std::shared_ptr<PosRepository> repository, std::string storeId);

// How the first rows are chosen: from the stored names and identities (falling back to the search
// index when a row lacks its identity), or through the search index always (what the first way must
// equal).
enum class FirstRowsSource { storedIdentities, searchIndex };

// The first rows of that list, quickly: the rows of the `productCount` products whose names sort
// first (and of every other product of the last one's name), read from the product names and the
// few products chosen. Marked incomplete.
QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> readBarcodeManagerFirstRows(
    std::shared_ptr<PosRepository> repository, std::string storeId, std::size_t productCount,
    FirstRowsSource source = FirstRowsSource::storedIdentities);

}  // namespace nelvo
