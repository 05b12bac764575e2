#pragma once

#include "features/products/domain/pos_advanced_filters.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

using PosProductFetch = std::function<QCoro::Task<std::vector<PosProduct>>(std::vector<std::string>)>;

// The fields of `ids`' products that the advanced filters and sorts read, decoded a chunk at a
// time, so that a catalogue of 100,000 is never held decoded at once.
QCoro::Task<std::vector<PosProduct>> loadPosFilterRecords(std::vector<std::string> ids, PosProductFetch fetch,
                                                          std::size_t chunkSize = 1000);

// The ids of `ids` whose products pass `filters`, in the filter's order. Products are decoded a
// chunk at a time and only the ids and sort keys are kept, so a catalogue of 100,000 is never
// held decoded at once.
QCoro::Task<std::vector<std::string>> filterPosProductIds(std::vector<std::string> ids, PosProductFetch fetch,
                                                          PosAdvancedFilters filters,
                                                          std::optional<std::string> activeBranchId,
                                                          std::size_t chunkSize = 1000);

}  // namespace nelvo
