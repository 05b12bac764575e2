#pragma once

#include "fake_service.h"

#include <cstddef>
#include <string>
#include <vector>

namespace nelvo::test {

// Where in the catalogue's lists the records a request names lie, kept between requests so that a
// page costs its own records and not a walk of the whole list (a shop of a million products is
// asked for ten thousand pages). An index is good while the service's generation, the list's size
// and its place in memory are those it was made at; records it names that no longer match make it
// again.

// The positions in fakeCatalog(service)[list] of the store's records, inactive ones only when
// `inactive`, those of one branch when `branchId` is not empty, in list order.
const std::vector<std::size_t>& fakeStoreRecordPositions(FakeService& service, const std::string& list,
                                                         const std::string& storeId, bool inactive,
                                                         const std::string& branchId);

// Drops the positions kept for `list`, when a record they name no longer matches.
void fakeForgetStoreRecordPositions(FakeService& service, const std::string& list);

// The stock rows of one product in one branch.
std::vector<const Json*> fakeStockRowsOf(FakeService& service, const std::string& productId,
                                         const std::string& branchId);

// Whether a record is one of the store's, and active or taken with inactive ones, and of the
// branch when one is named: the filter of a catalogue page.
bool fakeRecordOfPage(const Json& record, const std::string& storeId, bool inactive,
                      const std::string& branchId);

}  // namespace nelvo::test
