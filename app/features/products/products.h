#pragma once

// What other features use of the products: the store of the device's catalogue and its provider.
#include "features/products/data/catalogue_local_store.h"
#include "features/products/data/product_providers.h"
