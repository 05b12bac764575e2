#pragma once

// What other features use of the customers: the store of the device's customers and its provider,
// the customer and its directory, the debts' providers and the customer picker.
#include "features/customers/data/customer_local_store.h"
#include "features/customers/data/customer_providers.h"
#include "features/customers/domain/customer_directory.h"
#include "features/customers/domain/customer_picker_request.h"
#include "features/customers/domain/pos_customer.h"
#include "features/customers/domain/pos_important_date.h"
