#pragma once

// What other features use of the barcodes: the provider of the barcode repository, and the rules
// that normalize a code and name its place.
#include "features/barcodes/data/barcode_providers.h"
#include "features/products/domain/pos_barcode_catalog.h"
