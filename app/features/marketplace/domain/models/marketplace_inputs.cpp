/*
 * Turns the marketplace editors' values into JSON request bodies. Each toPayload builds a new
 * object key by key from its own fields and leaves the input untouched, so it can be called again
 * with the same result. On the way out, optional numbers and the texts marked as trimmed pass
 * through the helpers below, which decide between a value and null; the remaining fields go out
 * exactly as they are held. Nothing here rejects an input, so a blank title or a quantity of 0
 * still yields a payload.
 */
#include "features/marketplace/domain/models/marketplace_inputs.h"

#include "core/text/unicode_trim.h"

namespace nelvo {
namespace {

// "  Rice " becomes "Rice", while no value, "" and "   " all become null, so the receiver sees one
// form of "not filled in" instead of three.
Json trimmed(const std::optional<std::string>& value) {
    if (!value) {
        return nullptr;
    }
    // The view points into the caller's string; the copy made at the end lets the result outlive
    // it.
    const std::string_view kept = trimUnicodeWhitespace(*value);
    if (kept.empty()) {
        return nullptr;
    }
    return std::string(kept);
}

// Plain strings follow the same rule, so even a field that is not optional, such as a title, is
// sent as null when it holds blanks alone.
Json trimmed(const std::string& value) {
    return trimmed(std::optional<std::string>(value));
}

// Tests whether a number is there, not whether it is zero: a price of 0 is sent as 0, and only an
// absent one as null.
Json optionalNumber(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

Json MarketplaceProfileInput::toPayload() const {
    Json payload = Json::object();
    // Not trimmed, unlike the texts around it: a name typed with outer blanks keeps them, and one
    // of blanks alone does not become null.
    payload["display_name"] = displayName;
    payload["short_description"] = trimmed(shortDescription);
    payload["business_type"] = trimmed(businessType);
    payload["category_focus"] = categoryFocus;
    payload["city"] = trimmed(city);
    payload["area"] = trimmed(area);
    payload["location_text"] = trimmed(locationText);
    payload["sales_model"] = trimmed(salesModel);
    payload["visibility"] = visibility;
    payload["show_contact_details"] = showContactDetails;
    payload["is_active"] = isActive;
    return payload;
}

Json MarketplaceListingInput::toPayload() const {
    Json payload = Json::object();
    payload["branch_id"] = nullptr;
    payload["store_product_id"] = trimmed(storeProductId);
    payload["central_catalog_item_id"] = trimmed(centralCatalogItemId);
    // Sent as it stands, like visibility and status below, so a blank value is not turned into
    // null here.
    payload["source_type"] = sourceType;
    payload["title"] = trimmed(title);
    payload["description"] = trimmed(description);
    payload["category_name"] = trimmed(categoryName);
    payload["product_name"] = trimmed(productName);
    payload["quantity_available"] = quantityAvailable;
    payload["unit_code"] = trimmed(unitCode);
    payload["unit_name"] = trimmed(unitName);
    // The three amounts are independent of one another: a payload may carry a single price, a
    // range, both or none, with null for each one left out.
    payload["price_amount"] = optionalNumber(priceAmount);
    payload["price_min_amount"] = optionalNumber(priceMinAmount);
    payload["price_max_amount"] = optionalNumber(priceMaxAmount);
    payload["currency_code"] = trimmed(currencyCode);
    payload["location_text"] = trimmed(locationText);
    payload["visibility"] = visibility;
    payload["status"] = status;
    payload["is_direct_purchase_enabled"] = isDirectPurchaseEnabled;
    payload["is_negotiable"] = isNegotiable;
    payload["primary_barcode"] = trimmed(primaryBarcode);
    payload["sku"] = trimmed(sku);
    return payload;
}

Json MarketplaceRequestInput::toPayload() const {
    Json payload = Json::object();
    payload["branch_id"] = nullptr;
    payload["product_reference_id"] = trimmed(productReferenceId);
    payload["central_catalog_item_id"] = trimmed(centralCatalogItemId);
    payload["title"] = trimmed(title);
    payload["description"] = trimmed(description);
    payload["category_name"] = trimmed(categoryName);
    payload["product_name"] = trimmed(productName);
    payload["quantity_requested"] = quantityRequested;
    payload["unit_code"] = trimmed(unitCode);
    payload["unit_name"] = trimmed(unitName);
    // A request has one target price and no range; without a target the key carries null, which
    // stays distinct from a target of 0.
    payload["target_price_amount"] = optionalNumber(targetPriceAmount);
    payload["currency_code"] = trimmed(currencyCode);
    payload["desired_location_text"] = trimmed(desiredLocationText);
    payload["urgency"] = urgency;
    payload["visibility"] = visibility;
    payload["status"] = status;
    payload["is_negotiable"] = isNegotiable;
    payload["is_quote_requested"] = isQuoteRequested;
    payload["primary_barcode"] = trimmed(primaryBarcode);
    payload["sku"] = trimmed(sku);
    return payload;
}

Json MarketplaceOfferInput::toPayload() const {
    Json payload = Json::object();
    // Both references are always written, so an offer made on a listing carries the listing's id
    // and a null "request_id", and the other way round.
    payload["listing_id"] = trimmed(listingId);
    payload["request_id"] = trimmed(requestId);
    payload["offered_store_product_id"] = trimmed(offeredStoreProductId);
    payload["title"] = trimmed(title);
    // Quantity and price are plain numbers here, so they are never null; one left unset goes out
    // as 0.
    payload["offered_quantity"] = offeredQuantity;
    payload["offered_price_amount"] = offeredPriceAmount;
    payload["unit_code"] = trimmed(unitCode);
    payload["unit_name"] = trimmed(unitName);
    payload["currency_code"] = trimmed(currencyCode);
    payload["notes"] = trimmed(notes);
    return payload;
}

}  // namespace nelvo
