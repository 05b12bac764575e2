#pragma once

// What other features use of the sale: its providers of the session's store, branch and cart, and
// of the sale data.
#include "features/sale/data/sale_providers.h"
