#pragma once

// What other features use of the barcodes: the provider of the barcode repository.
#include "features/barcodes/data/barcode_providers.h"
