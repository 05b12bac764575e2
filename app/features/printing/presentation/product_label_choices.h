#pragma once

#include "features/products/products.h"

#include <QString>

#include <string>
#include <vector>

namespace nelvo {

// The barcodes a label can carry for a product: its barcode details in their order (active or
// not), else its primary barcode and then its other non-empty barcode texts.
std::vector<PosBarcode> labelBarcodeOptions(const PosProduct& product);

// The barcode chosen when the sheet opens: the primary detail, the first detail, the primary
// barcode (even when empty), else the first barcode text. Empty means none can be printed yet.
std::string initialLabelBarcode(const PosProduct& product);

// "4006381333931 (BOX) [red]": the text, then the unit and the variant when they are set.
QString labelBarcodeCaption(const PosBarcode& option);

// The first option with the chosen text (so two details of one text print the first one's unit
// and variant); else a plain barcode of the text without unit or variant.
PosBarcode labelBarcodeFor(const std::vector<PosBarcode>& options, const std::string& chosen);

// A barcode made up from a plain text.
PosBarcode plainLabelBarcode(std::string text, bool primary = false);

}  // namespace nelvo
