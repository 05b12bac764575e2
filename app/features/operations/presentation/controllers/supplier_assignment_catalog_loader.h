#pragma once

#include "features/operations/domain/supplier_assignment_catalog.h"
#include "features/products/presentation/controllers/pos_catalogue_filtering.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace nelvo {

class ProviderContainer;

// Builds the picker's catalogue from `ids` a chunk of products at a time, keeping of each only
// what the picker needs, so the whole catalogue is never held decoded.
QCoro::Task<std::shared_ptr<const SupplierAssignmentCatalog>> loadSupplierAssignmentCatalog(
    std::vector<std::string> ids, PosProductFetch fetch, std::vector<PosCategory> categories,
    std::size_t chunkSize = 1000);

// The active store's products, inactive ones included, with the branch's stock laid over them,
// and its categories. Fails when there is no active store or the local reads fail; none when
// `screen` is gone before the reads end.
QCoro::Task<std::shared_ptr<const SupplierAssignmentCatalog>> loadActiveStoreSupplierCatalog(
    ProviderContainer* container, QObject* screen);

}  // namespace nelvo
