/*
 * Compiles Table for barcode index rows and builds their fallback ids.
 */
#include "database/tables/pos_barcode_index_entries.h"

namespace nelvo::db {

template class Table<PosBarcodeIndexEntry>;

std::string barcodeIndexFallbackId(std::string_view productId, std::string_view contextType,
                                   std::string_view contextReference, std::string_view normalizedBarcode) {
    std::string id = "fallback:";
    // The 3 counts the colons between the four parts.
    id.reserve(id.size() + productId.size() + contextType.size() + contextReference.size() +
               normalizedBarcode.size() + 3);
    // "p1", "item", no reference and "123" give "fallback:p1:item::123".
    id.append(productId).append(":").append(contextType).append(":").append(contextReference);
    id.append(":").append(normalizedBarcode);
    return id;
}

}  // namespace nelvo::db
