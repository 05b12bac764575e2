#pragma once

#include "features/barcodes/domain/barcode_manager_catalog.h"

#include <QCoroTask>

#include <memory>
#include <string>

namespace nelvo {

class PosRepository;

// The store's barcode rows, inactive products included, in the product order of the sale data
// (one product per catalogue identity). Each product is decoded from the columns its barcodes
// need, expanded and let go, so the whole catalogue is never held decoded. A row that does not
// decode fails the read.
QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> readBarcodeManagerCatalog(
    std::shared_ptr<PosRepository> repository, std::string storeId);

}  // namespace nelvo
