#pragma once

#include "features/products/domain/pos_barcode.h"
#include "features/products/domain/pos_product.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the editor's barcode drafts and its one free-text barcode field follow each other: the text
// lists the live codes, typing rebuilds the drafts from it, and a primary code keeps its role for
// as long as it stays in the text.
namespace nelvo::product_editor {

// The codes of a text split at every run of blanks, commas and semicolons, each once, in order.
std::vector<std::string> parseBarcodeValues(std::string_view text);

// The drafts for `codes` (no repeats): every current draft of a listed code is kept with its id and
// context (an archived one comes back live), a code without one gets a new "Code128" item draft
// for `storeProductId`. The primary code is the first primary draft's that is still listed, else
// the first code; of the drafts of that code, the one that was primary (else the first) takes the
// role. Drafts of codes no longer listed leave.
std::vector<PosBarcode> replaceBarcodeDrafts(const std::vector<PosBarcode>& drafts,
                                             const std::vector<std::string>& codes,
                                             const std::optional<std::string>& storeProductId);

// The live codes, each once, joined by ", ".
std::string barcodeText(const std::vector<PosBarcode>& drafts);

// The drafts of a product as opened: its barcodes, live and archived, and its legacy primary code
// as a primary EAN13 draft when none of them has it; primary first, then by code (ordinal).
std::vector<PosBarcode> barcodeDraftsOf(const std::optional<PosProduct>& product);

// Scanned codes added after the live ones, each code once.
std::vector<PosBarcode> addBarcodeValues(const std::vector<PosBarcode>& drafts,
                                         const std::vector<std::string>& scanned,
                                         const std::optional<std::string>& storeProductId);

// The code of the first live draft, else the trimmed text.
std::string currentBarcodeValue(const std::vector<PosBarcode>& drafts, std::string_view text);

}  // namespace nelvo::product_editor
