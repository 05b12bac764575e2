#pragma once

#include "fake_service.h"

#include <string>

namespace nelvo::test {

// The catalogue state of the fake service, state()["catalog"]: "products", "categories",
// "customers" and "inventory_stocks" (stock rows, each with its "branch_id"), each a list of service
// records carrying their "store_id". Tests add records there.
Json& fakeCatalog(FakeService& service);

// `count` products of `storeId` in eight categories, each with names in three languages, a SKU,
// barcodes, units and a variant, as a shop's catalogue looks; for trying a large catalogue.
void seedFakeCatalog(FakeService& service, const std::string& storeId, int count);

}  // namespace nelvo::test
