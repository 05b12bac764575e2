#pragma once

#include "core/json/json.h"
#include "features/products/domain/pos_product.h"
#include "features/products/presentation/product_editor/product_editor_state.h"

#include <optional>
#include <string_view>

namespace nelvo::product_editor {

// True when some unit is the base unit and some unit the sale unit; a save needs both.
bool hasBaseAndSaleUnit(const ProductEditorState& state);

// The service-form body of the whole product as the form holds it. An existing product starts
// from its snapshot, so the fields the form does not edit travel unchanged; every key the form
// owns is present, null where it has no value.
Json buildProductEditorPayload(const ProductEditorState& state);

// The variant rows to send. A changed product stock with untouched variant stocks is spread over
// the tracked variants by their former stock (3 decimals, the last takes the remainder).
Json buildVariantPayloads(const ProductEditorState& state, const std::optional<PosProduct>& product,
                          double stockValue);
// True when a variant was added or removed, or a variant stock no longer reads as stored.
bool variantStocksEdited(const ProductEditorState& state, const PosProduct& product);
// With tracked variants the product's stock is their sum; otherwise the typed stock.
double effectiveProductStock(const Json& variants, double stockValue);
Json buildMediaPayload(const ProductEditorState& state);
bool isRemoteUrl(std::string_view text);

}  // namespace nelvo::product_editor
