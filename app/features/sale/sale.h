#pragma once

// What other features use of the sale: its providers of the session's store, branch and cart, and
// of the sale data; the store of the device's sales and the sale repository.
#include "features/sale/data/datasources/sale_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/data/sale_providers.h"
