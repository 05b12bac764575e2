#pragma once

#include "core/state/provider.h"
#include "features/customers/data/customer_page_extras.h"

namespace nelvo {

// Reads the customers page's extra columns from the sale data's database.
extern const Provider<CustomerPageExtrasReader> customerPageExtrasReaderProvider;

}  // namespace nelvo
