#pragma once

// What other features use of the barcodes: the provider of the barcode repository, the resolution of
// a scanned code, the generation rules and label templates, and the barcode manager's pieces.
#include "features/barcodes/data/barcode_providers.h"
#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/barcodes/domain/barcode_manager_item.h"
#include "features/barcodes/domain/camera_scanner_feedback.h"
#include "features/barcodes/domain/pos_barcode_bulk_generate_result.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/domain/pos_barcode_resolution.h"
