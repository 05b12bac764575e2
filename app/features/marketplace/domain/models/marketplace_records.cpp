/*
 * Builds typed marketplace records from the service's JSON and derives two display texts from
 * them. Each fromApi starts from a default record and assigns its fields one key at a time through
 * the json_api readers, so a fallback has to be named at the call even where the struct declares
 * the same default. Records nest in one direction only: an offer can hold an order and a thread,
 * an order a thread, and a thread, listing or request its merchant profiles. The functions share
 * no state and can be called in any order.
 */
#include "features/marketplace/domain/models/marketplace_records.h"

#include "core/json/json_api_read.h"
#include "core/json/json_api_rules.h"

namespace nelvo {
namespace {

using json_api::member;
using json_api::optionalText;
using json_api::text;

// For amounts that must always be a number: a missing quantity reads as 0 and cannot be told from
// a real 0. Prices that may be absent are read with optionalReal instead.
double number(const Json& object, std::string_view key) {
    return json_api::real(member(object, key));
}

// Keeps "not sent" apart from 0; a caller that wants a plain number picks its own default, as the
// thread's unread count does.
std::optional<std::int64_t> count(const Json& object, std::string_view key) {
    return json_api::integer(member(object, key));
}

// Reads an embedded record only when the key holds an object; a null, a missing key or a bare id
// leaves the optional empty, so users of a nested record must test it first.
template <class Record>
std::optional<Record> nested(const Json& object, std::string_view key) {
    return json_api::recordIfObject<Record>(object, key);
}

// Adds one part to a label, putting the separator in front only when something is already there.
// Skipped parts therefore leave no stray separator: no area, city "Lyon" and location "Dock 4"
// give "Lyon • Dock 4". Only an empty text is skipped; a part made of blanks is still appended.
void appendPresent(std::string& label, const std::optional<std::string>& part) {
    if (!part || part->empty()) {
        return;
    }
    if (!label.empty()) {
        label += " \u2022 ";
    }
    label += *part;
}

}  // namespace

MarketplaceMerchantProfileRecord MarketplaceMerchantProfileRecord::fromApi(const Json& json) {
    MarketplaceMerchantProfileRecord record;
    record.id = text(json, "id");
    record.storeName = text(json, "store_name");
    record.displayName = text(json, "display_name");
    record.shortDescription = optionalText(json, "short_description");
    record.businessType = optionalText(json, "business_type");
    // The result is a list of plain strings, so null entries are dropped and positions may differ
    // from those in the service's array.
    record.categoryFocus = json_api::textListWithoutNulls(member(json, "category_focus"));
    record.city = optionalText(json, "city");
    record.area = optionalText(json, "area");
    record.locationText = optionalText(json, "location_text");
    record.salesModel = optionalText(json, "sales_model");
    record.visibility = text(json, "visibility", "public");
    record.showContactDetails = json_api::flagFromWord(json, "show_contact_details");
    // Both counts stay empty when the service sends none, so a profile without counts is not
    // mistaken for a merchant with 0 listings or requests.
    record.listingsCount = count(json, "listings_count");
    record.requestsCount = count(json, "requests_count");
    return record;
}

// The order of the calls is the order shown, from area to free text. With none of the three
// present the label is an empty string.
std::string MarketplaceMerchantProfileRecord::locationLabel() const {
    std::string label;
    appendPresent(label, area);
    appendPresent(label, city);
    appendPresent(label, locationText);
    return label;
}

MarketplaceListingRecord MarketplaceListingRecord::fromApi(const Json& json) {
    MarketplaceListingRecord record;
    record.id = text(json, "id");
    record.merchantProfileId = text(json, "merchant_profile_id");
    record.storeProductId = optionalText(json, "store_product_id");
    record.title = text(json, "title");
    record.description = optionalText(json, "description");
    record.categoryName = optionalText(json, "category_name");
    record.productName = text(json, "product_name");
    record.quantityAvailable = number(json, "quantity_available");
    record.unitCode = text(json, "unit_code");
    record.unitName = optionalText(json, "unit_name");
    // Each price is optional by itself, so a listing may arrive with a fixed price, only one end
    // of a range, or no price; an absent one is not read as 0.
    record.priceAmount = json_api::optionalReal(json, "price_amount");
    record.priceMinAmount = json_api::optionalReal(json, "price_min_amount");
    record.priceMaxAmount = json_api::optionalReal(json, "price_max_amount");
    // This fallback repeats the default declared in the struct; the assignment overwrites that
    // default, so a change to one needs the same change to the other. The same goes for the
    // visibility and status fallbacks.
    record.currencyCode = text(json, "currency_code", "USD");
    record.locationText = optionalText(json, "location_text");
    record.visibility = text(json, "visibility", "public");
    record.status = text(json, "status", "active");
    // The two flags differ when their key is missing: direct purchase reads as off, negotiable as
    // on, so a sparse answer gives a listing that is open to offers but not to direct purchase.
    record.isDirectPurchaseEnabled = json_api::flagFromWord(json, "is_direct_purchase_enabled");
    record.isNegotiable = json_api::flagDefaultOn(json, "is_negotiable");
    // The merchant's id is read separately from its own key above, so it is available even when
    // the profile is not embedded.
    record.merchantProfile = nested<MarketplaceMerchantProfileRecord>(json, "merchant_profile");
    return record;
}

MarketplaceRequestRecord MarketplaceRequestRecord::fromApi(const Json& json) {
    MarketplaceRequestRecord record;
    record.id = text(json, "id");
    record.merchantProfileId = text(json, "merchant_profile_id");
    record.productReferenceId = optionalText(json, "product_reference_id");
    record.title = text(json, "title");
    record.description = optionalText(json, "description");
    record.categoryName = optionalText(json, "category_name");
    record.productName = text(json, "product_name");
    record.quantityRequested = number(json, "quantity_requested");
    record.unitCode = text(json, "unit_code");
    record.unitName = optionalText(json, "unit_name");
    // Empty when the request names no target, which differs from a target of 0; the requested
    // quantity, by contrast, falls back to 0.
    record.targetPriceAmount = json_api::optionalReal(json, "target_price_amount");
    record.currencyCode = text(json, "currency_code", "USD");
    record.desiredLocationText = optionalText(json, "desired_location_text");
    record.urgency = text(json, "urgency", "standard");
    record.visibility = text(json, "visibility", "public");
    record.status = text(json, "status", "active");
    // Both flags default to on, so only a value that reads as off closes a request to negotiation
    // or quotes.
    record.isNegotiable = json_api::flagDefaultOn(json, "is_negotiable");
    record.isQuoteRequested = json_api::flagDefaultOn(json, "is_quote_requested");
    record.merchantProfile = nested<MarketplaceMerchantProfileRecord>(json, "merchant_profile");
    return record;
}

MarketplaceThreadRecord MarketplaceThreadRecord::fromApi(const Json& json) {
    MarketplaceThreadRecord record;
    record.id = text(json, "id");
    record.contextType = text(json, "context_type");
    record.subject = optionalText(json, "subject");
    record.status = text(json, "status", "open");
    record.lastMessagePreview = optionalText(json, "last_message_preview");
    // Stays empty for a thread without a usable date, so code that sorts or shows threads by it
    // has to handle that case.
    record.lastMessageAt = json_api::date(json, "last_message_at");
    // Unlike the profile's counts, a missing number is settled as 0 here: a thread without the key
    // counts as fully read.
    record.unreadCount = count(json, "unread_count").value_or(0);
    record.initiatorProfile = nested<MarketplaceMerchantProfileRecord>(json, "initiator_profile");
    record.recipientProfile = nested<MarketplaceMerchantProfileRecord>(json, "recipient_profile");
    return record;
}

// An absent initiator profile and one with an empty display name are treated alike: both move on
// to the recipient. The recipient's name is returned even when empty, and without either profile
// the result is an empty string, so a caller that needs visible text must supply its own.
std::string MarketplaceThreadRecord::otherPartyName() const {
    if (initiatorProfile && !initiatorProfile->displayName.empty()) {
        return initiatorProfile->displayName;
    }
    return recipientProfile ? recipientProfile->displayName : std::string();
}

MarketplaceMessageRecord MarketplaceMessageRecord::fromApi(const Json& json) {
    MarketplaceMessageRecord record;
    record.senderProfileId = text(json, "sender_profile_id");
    record.senderName = text(json, "sender_name");
    // A message without a type is taken as plain text, which matches the struct's default.
    record.messageType = text(json, "message_type", "text");
    record.body = text(json, "body");
    record.createdAt = json_api::date(json, "created_at");
    return record;
}

MarketplaceOrderRecord MarketplaceOrderRecord::fromApi(const Json& json) {
    MarketplaceOrderRecord record;
    record.id = text(json, "id");
    record.orderNumber = text(json, "order_number");
    record.title = text(json, "title");
    record.currencyCode = text(json, "currency_code", "USD");
    record.totalAmount = number(json, "total_amount");
    // The order's own progress and its settlement are two separate states with separate fallbacks:
    // an answer with neither key reads as "initiated" and "pending".
    record.status = text(json, "status", "initiated");
    record.settlementStatus = text(json, "settlement_status", "pending");
    record.buyerProfile = nested<MarketplaceMerchantProfileRecord>(json, "buyer_profile");
    record.sellerProfile = nested<MarketplaceMerchantProfileRecord>(json, "seller_profile");
    // Present only when the service embeds the conversation; the order keeps no separate thread id
    // to fall back on.
    record.thread = nested<MarketplaceThreadRecord>(json, "thread");
    return record;
}

MarketplaceOfferRecord MarketplaceOfferRecord::fromApi(const Json& json) {
    MarketplaceOfferRecord record;
    record.id = text(json, "id");
    // Both profile ids are read apart from the embedded profiles below, so the offer's direction
    // can be told from the ids alone when no profile is embedded.
    record.sourceProfileId = text(json, "source_profile_id");
    record.targetProfileId = text(json, "target_profile_id");
    record.title = text(json, "title");
    record.offeredQuantity = number(json, "offered_quantity");
    record.unitCode = text(json, "unit_code");
    record.offeredPriceAmount = number(json, "offered_price_amount");
    record.currencyCode = text(json, "currency_code", "USD");
    record.notes = optionalText(json, "notes");
    record.status = text(json, "status", "pending");
    record.sourceProfile = nested<MarketplaceMerchantProfileRecord>(json, "source_profile");
    record.targetProfile = nested<MarketplaceMerchantProfileRecord>(json, "target_profile");
    // The offer's thread and the thread inside its order come from different keys and are read
    // separately; nothing here makes them agree, and either can be present without the other.
    record.thread = nested<MarketplaceThreadRecord>(json, "thread");
    // The deepest nesting in these records: offer, order, thread, profile. It ends there because a
    // profile embeds no further record.
    record.order = nested<MarketplaceOrderRecord>(json, "order");
    return record;
}

}  // namespace nelvo
