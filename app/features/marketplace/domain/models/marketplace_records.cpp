#include "features/marketplace/domain/models/marketplace_records.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/text/unicode_trim.h"

#include <QString>

#include <charconv>
#include <cmath>

namespace nelvo {
namespace marketplace_read {
namespace {

const Json& nullJson() {
    static const Json value;
    return value;
}

const Json& member(const Json& object, std::string_view key) {
    const Json* found = presentJsonMember(object, key);
    return found ? *found : nullJson();
}

// A decimal number written out in full: a sign, digits with at most one point, an exponent.
// Hexadecimal, "inf" and "nan", which the C readers also take, are no prices.
std::optional<double> decimalText(std::string_view text) {
    text = trimUnicodeWhitespace(text);
    if (text.empty()) {
        return std::nullopt;
    }
    const char first =
        text.front() == '-' || text.front() == '+' ? (text.size() > 1 ? text[1] : '\0') : text.front();
    if (!(first == '.' || (first >= '0' && first <= '9'))) {
        return std::nullopt;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> truncated(double value) {
    const double whole = std::trunc(value);
    // 2^63 is the first double beyond the range of the cast.
    if (!std::isfinite(whole) || whole >= 9223372036854775808.0 || whole < -9223372036854775808.0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(whole);
}

}  // namespace

std::string text(const Json& object, std::string_view key, std::string_view fallback) {
    return json_api::text(object, key, fallback);
}

std::optional<std::string> optionalText(const Json& object, std::string_view key) {
    return json_api::optionalText(object, key);
}

double number(const Json& value) {
    if (value.is_null()) {
        return 0;
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    return decimalText(json_api::textForm(value)).value_or(0);
}

bool flag(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number()) {
        return value.get<double>() != 0;
    }
    if (value.is_null()) {
        return false;
    }
    const QString lower = QString::fromStdString(json_api::textForm(value)).toLower();
    return lower == u"true" || lower == u"1" || lower == u"yes";
}

std::optional<DateTime> date(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::string form = json_api::textForm(value);
    if (form.empty()) {
        return std::nullopt;
    }
    return DateTime::tryParse(form);
}

std::optional<std::int64_t> wholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
            return std::nullopt;
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number()) {
        return truncated(value.get<double>());
    }
    if (value.is_string()) {
        const std::optional<double> parsed = decimalText(value.get_ref<const std::string&>());
        return parsed ? truncated(*parsed) : std::nullopt;
    }
    return std::nullopt;
}

std::string idKey(const Json& object) {
    return text(object, "id");
}

}  // namespace marketplace_read

namespace {

using marketplace_read::member;
using marketplace_read::optionalText;
using marketplace_read::text;

double number(const Json& object, std::string_view key) {
    return marketplace_read::number(member(object, key));
}

std::optional<double> optionalNumber(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    return marketplace_read::number(value);
}

bool flag(const Json& object, std::string_view key) {
    return marketplace_read::flag(member(object, key));
}

// Off only for the boolean false.
bool flagUnlessFalse(const Json& object, std::string_view key) {
    const Json* value = findJsonMember(object, key);
    return !(value && value->is_boolean() && !value->get<bool>());
}

std::vector<std::string> stringList(const Json& object, std::string_view key) {
    std::vector<std::string> list;
    const Json& value = member(object, key);
    if (!value.is_array()) {
        return list;
    }
    list.reserve(value.size());
    for (const Json& element : value) {
        // A null is no entry: storing "null" would show a category nobody chose.
        if (!element.is_null()) {
            list.push_back(json_api::textForm(element));
        }
    }
    return list;
}

template <class Record>
std::optional<Record> nested(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return Record::fromApi(value);
}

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
    record.categoryFocus = stringList(json, "category_focus");
    record.city = optionalText(json, "city");
    record.area = optionalText(json, "area");
    record.locationText = optionalText(json, "location_text");
    record.salesModel = optionalText(json, "sales_model");
    record.visibility = text(json, "visibility", "public");
    record.showContactDetails = flag(json, "show_contact_details");
    record.listingsCount = marketplace_read::wholeNumber(member(json, "listings_count"));
    record.requestsCount = marketplace_read::wholeNumber(member(json, "requests_count"));
    return record;
}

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
    record.priceAmount = optionalNumber(json, "price_amount");
    record.priceMinAmount = optionalNumber(json, "price_min_amount");
    record.priceMaxAmount = optionalNumber(json, "price_max_amount");
    record.currencyCode = text(json, "currency_code", "USD");
    record.locationText = optionalText(json, "location_text");
    record.visibility = text(json, "visibility", "public");
    record.status = text(json, "status", "active");
    record.isDirectPurchaseEnabled = flag(json, "is_direct_purchase_enabled");
    record.isNegotiable = flagUnlessFalse(json, "is_negotiable");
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
    record.targetPriceAmount = optionalNumber(json, "target_price_amount");
    record.currencyCode = text(json, "currency_code", "USD");
    record.desiredLocationText = optionalText(json, "desired_location_text");
    record.urgency = text(json, "urgency", "standard");
    record.visibility = text(json, "visibility", "public");
    record.status = text(json, "status", "active");
    record.isNegotiable = flagUnlessFalse(json, "is_negotiable");
    record.isQuoteRequested = flagUnlessFalse(json, "is_quote_requested");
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
    record.lastMessageAt = marketplace_read::date(member(json, "last_message_at"));
    record.unreadCount = marketplace_read::wholeNumber(member(json, "unread_count")).value_or(0);
    record.initiatorProfile = nested<MarketplaceMerchantProfileRecord>(json, "initiator_profile");
    record.recipientProfile = nested<MarketplaceMerchantProfileRecord>(json, "recipient_profile");
    return record;
}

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
    record.messageType = text(json, "message_type", "text");
    record.body = text(json, "body");
    record.createdAt = marketplace_read::date(member(json, "created_at"));
    return record;
}

MarketplaceOrderRecord MarketplaceOrderRecord::fromApi(const Json& json) {
    MarketplaceOrderRecord record;
    record.id = text(json, "id");
    record.orderNumber = text(json, "order_number");
    record.title = text(json, "title");
    record.currencyCode = text(json, "currency_code", "USD");
    record.totalAmount = number(json, "total_amount");
    record.status = text(json, "status", "initiated");
    record.settlementStatus = text(json, "settlement_status", "pending");
    record.buyerProfile = nested<MarketplaceMerchantProfileRecord>(json, "buyer_profile");
    record.sellerProfile = nested<MarketplaceMerchantProfileRecord>(json, "seller_profile");
    record.thread = nested<MarketplaceThreadRecord>(json, "thread");
    return record;
}

MarketplaceOfferRecord MarketplaceOfferRecord::fromApi(const Json& json) {
    MarketplaceOfferRecord record;
    record.id = text(json, "id");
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
    record.thread = nested<MarketplaceThreadRecord>(json, "thread");
    record.order = nested<MarketplaceOrderRecord>(json, "order");
    return record;
}

}  // namespace nelvo
