#pragma once

// What other features use of the customers: the store of the device's customers and its provider.
#include "features/customers/data/customer_local_store.h"
#include "features/customers/data/customer_providers.h"
