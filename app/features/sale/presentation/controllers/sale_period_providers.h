#pragma once

#include "core/state/state.h"
#include "features/sale/data/datasources/sale_period_reader.h"

#include <memory>

namespace nelvo {

// The paged reads of one period of the local sales (the cart history, the printing and documents
// lists).
extern const Provider<std::shared_ptr<SalePeriodReader>> salePeriodReaderProvider;

}  // namespace nelvo
