#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The marketplace's objects as the service sends them, read by the service answers' rules
// (json_api): a missing key, a null or a value of an unexpected kind gives the field's default, and
// no value fails a parse. Ids sent as numbers read as their decimal text; the flags the service may
// send as words ("yes", "1") read by flagFromWord; counts from numbers or whole numbers in text.

struct MarketplaceMerchantProfileRecord {
    std::string id{};
    std::string storeName{};
    std::string displayName{};
    std::optional<std::string> shortDescription{};
    std::optional<std::string> businessType{};
    std::vector<std::string> categoryFocus{};
    std::optional<std::string> city{};
    std::optional<std::string> area{};
    std::optional<std::string> locationText{};
    std::optional<std::string> salesModel{};
    std::string visibility = "public";
    bool showContactDetails = false;
    std::optional<std::int64_t> listingsCount{};
    std::optional<std::int64_t> requestsCount{};

    static MarketplaceMerchantProfileRecord fromApi(const Json& json);
    // Area, city and location text, those present and not empty, joined with " • ".
    std::string locationLabel() const;
    bool operator==(const MarketplaceMerchantProfileRecord&) const = default;
};

struct MarketplaceListingRecord {
    std::string id{};
    std::string merchantProfileId{};
    std::optional<std::string> storeProductId{};
    std::string title{};
    std::optional<std::string> description{};
    std::optional<std::string> categoryName{};
    std::string productName{};
    double quantityAvailable = 0;
    std::string unitCode{};
    std::optional<std::string> unitName{};
    std::optional<double> priceAmount{};
    std::optional<double> priceMinAmount{};
    std::optional<double> priceMaxAmount{};
    std::string currencyCode = "USD";
    std::optional<std::string> locationText{};
    std::string visibility = "public";
    std::string status = "active";
    bool isDirectPurchaseEnabled = false;
    bool isNegotiable = true;
    std::optional<MarketplaceMerchantProfileRecord> merchantProfile{};

    static MarketplaceListingRecord fromApi(const Json& json);
    bool operator==(const MarketplaceListingRecord&) const = default;
};

struct MarketplaceRequestRecord {
    std::string id{};
    std::string merchantProfileId{};
    std::optional<std::string> productReferenceId{};
    std::string title{};
    std::optional<std::string> description{};
    std::optional<std::string> categoryName{};
    std::string productName{};
    double quantityRequested = 0;
    std::string unitCode{};
    std::optional<std::string> unitName{};
    std::optional<double> targetPriceAmount{};
    std::string currencyCode = "USD";
    std::optional<std::string> desiredLocationText{};
    std::string urgency = "standard";
    std::string visibility = "public";
    std::string status = "active";
    bool isNegotiable = true;
    bool isQuoteRequested = true;
    std::optional<MarketplaceMerchantProfileRecord> merchantProfile{};

    static MarketplaceRequestRecord fromApi(const Json& json);
    bool operator==(const MarketplaceRequestRecord&) const = default;
};

struct MarketplaceThreadRecord {
    std::string id{};
    std::string contextType{};
    std::optional<std::string> subject{};
    std::string status = "open";
    std::optional<std::string> lastMessagePreview{};
    std::optional<DateTime> lastMessageAt{};
    std::int64_t unreadCount = 0;
    std::optional<MarketplaceMerchantProfileRecord> initiatorProfile{};
    std::optional<MarketplaceMerchantProfileRecord> recipientProfile{};

    static MarketplaceThreadRecord fromApi(const Json& json);
    // The initiator's display name when it is set, else the recipient's; whichever merchant reads.
    std::string otherPartyName() const;
    bool operator==(const MarketplaceThreadRecord&) const = default;
};

// One message of a thread; it carries neither an id nor its thread's id.
struct MarketplaceMessageRecord {
    std::string senderProfileId{};
    std::string senderName{};
    std::string messageType = "text";
    std::string body{};
    std::optional<DateTime> createdAt{};

    static MarketplaceMessageRecord fromApi(const Json& json);
    bool operator==(const MarketplaceMessageRecord&) const = default;
};

struct MarketplaceOrderRecord {
    std::string id{};
    std::string orderNumber{};
    std::string title{};
    std::string currencyCode = "USD";
    double totalAmount = 0;
    std::string status = "initiated";
    std::string settlementStatus = "pending";
    std::optional<MarketplaceMerchantProfileRecord> buyerProfile{};
    std::optional<MarketplaceMerchantProfileRecord> sellerProfile{};
    std::optional<MarketplaceThreadRecord> thread{};

    static MarketplaceOrderRecord fromApi(const Json& json);
    bool operator==(const MarketplaceOrderRecord&) const = default;
};

struct MarketplaceOfferRecord {
    std::string id{};
    std::string sourceProfileId{};
    std::string targetProfileId{};
    std::string title{};
    double offeredQuantity = 0;
    std::string unitCode{};
    double offeredPriceAmount = 0;
    std::string currencyCode = "USD";
    std::optional<std::string> notes{};
    std::string status = "pending";
    std::optional<MarketplaceMerchantProfileRecord> sourceProfile{};
    std::optional<MarketplaceMerchantProfileRecord> targetProfile{};
    std::optional<MarketplaceThreadRecord> thread{};
    std::optional<MarketplaceOrderRecord> order{};

    static MarketplaceOfferRecord fromApi(const Json& json);
    bool operator==(const MarketplaceOfferRecord&) const = default;
};

inline constexpr const char* kMarketplaceMessageDraft = "message";
inline constexpr const char* kMarketplaceOfferDraft = "offer";

// A reply or an offer kept on this device because the service was unreachable or failing.
struct MarketplaceDraftRecord {
    std::string id{};  // a version 4 UUID made on the device
    std::string type{};
    std::string title{};
    std::optional<std::string> relatedId{};
    Json payload = Json::object();  // the request body that was to be sent

    bool operator==(const MarketplaceDraftRecord&) const = default;
};

}  // namespace nelvo
