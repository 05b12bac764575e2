/*
 * Holds the trade rules behind the offer, response and conversation forms, without any widgets. An
 * offer form is prefilled by `of`, checked by numbersRead and turned into a request body by
 * toInput; the free functions decide who may respond, which side a message belongs to and what
 * counts as text worth sending. Nothing here keeps state, and a listing or request may be null
 * throughout.
 */
#include "features/marketplace/presentation/sheets/marketplace_trade_forms.h"

#include "core/text/unicode_trim.h"
#include "features/marketplace/presentation/pages/marketplace_editor_forms.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"

namespace nelvo {
namespace {

// The trimmed view points into `plain`, so it is copied into a new string before `plain` goes
// away. Text of nothing but whitespace gives no value.
std::optional<std::string> trimmedOrNone(const QString& text) {
    const std::string plain = text.toStdString();
    const std::string_view kept = trimUnicodeWhitespace(plain);
    if (kept.empty()) {
        return std::nullopt;
    }
    return std::string(kept);
}

}  // namespace

// The first price found wins: the listing's single price, its minimum, its maximum, then the
// request's target. A listing with just a range of 40 to 60 prefills 40. With no price anywhere
// the field keeps its default.
MarketplaceOfferForm MarketplaceOfferForm::of(const MarketplaceListingRecord* listing,
                                              const MarketplaceRequestRecord* request) {
    MarketplaceOfferForm form;
    std::optional<double> price;
    if (listing) {
        price = listing->priceAmount      ? listing->priceAmount
                : listing->priceMinAmount ? listing->priceMinAmount
                                          : listing->priceMaxAmount;
    }
    if (!price && request) {
        price = request->targetPriceAmount;
    }
    if (price) {
        form.price = marketplaceNumberText(*price);
    }
    return form;
}

// The quantity must be above zero, while the price merely has to be readable as a number.
bool MarketplaceOfferForm::numbersRead() const {
    return marketplacePositiveQuantity(quantity).has_value() && marketplaceReadDecimal(price).has_value();
}

// Text that cannot be read becomes 0 here instead of an error, so numbersRead should have answered
// true first.
MarketplaceOfferInput MarketplaceOfferForm::toInput(const std::vector<PosProduct>& catalogue,
                                                    const MarketplaceListingRecord* listing,
                                                    const MarketplaceRequestRecord* request) const {
    const PosProduct* product = marketplaceFindProductById(catalogue, productId);
    MarketplaceOfferInput input;
    if (listing) {
        input.listingId = listing->id;
    }
    if (request) {
        input.requestId = request->id;
    }
    input.offeredStoreProductId = productId;
    input.title = marketplaceOfferTitle(listing, request);
    input.offeredQuantity = marketplaceReadDecimal(quantity).value_or(0);
    input.offeredPriceAmount = marketplaceReadDecimal(price).value_or(0);
    // The unit the product is sold in comes before that of the listing, and the listing's before
    // the request's.
    if (product && product->saleUnitCode) {
        input.unitCode = product->saleUnitCode;
    } else if (listing) {
        input.unitCode = listing->unitCode;
    } else if (request) {
        input.unitCode = request->unitCode;
    }
    // With a product found in the catalogue, no unit name is taken over, so the listing's or
    // request's name is not attached to the product's own unit. A listing without a unit name
    // falls through to the request.
    if (!product) {
        input.unitName = listing && listing->unitName ? listing->unitName
                         : request                    ? request->unitName
                                                      : std::nullopt;
    }
    if (listing) {
        input.currencyCode = listing->currencyCode;
    } else if (request) {
        input.currencyCode = request->currencyCode;
    }
    input.notes = trimmedOrNone(message);
    return input;
}

std::string marketplaceOfferTitle(const MarketplaceListingRecord* listing,
                                  const MarketplaceRequestRecord* request) {
    if (listing) {
        return listing->title;
    }
    return request ? request->title : std::string();
}

// Both unreadable text and a number of zero or less give no value, so callers have one case to
// handle.
std::optional<double> marketplacePositiveQuantity(const QString& text) {
    const std::optional<double> value = marketplaceReadDecimal(text);
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::string marketplaceResponseNote(const QString& note) {
    return trimmedOrNone(note).value_or(std::string());
}

MarketplaceThreadContext marketplaceMerchantConversation(const std::string& merchantProfileId,
                                                         const QString& subject, const QString& message) {
    MarketplaceThreadContext context;
    context.merchantProfileId = merchantProfileId;
    context.subject = trimmedOrNone(subject);
    context.message = trimmedOrNone(message);
    return context;
}

// Both conditions must hold: the offer is still pending, and the edit check passes for the profile
// the offer is aimed at.
bool marketplaceMayRespond(const MarketplaceOfferRecord& offer, const std::optional<std::string>& myProfileId,
                           bool mayManageOffers) {
    return offer.status == "pending" &&
           marketplaceMayEdit(offer.targetProfileId, myProfileId, mayManageOffers);
}

// The system type is tested first, so such a message is never shown as one's own, even if its
// sender id matches. An unknown or empty own profile id matches nobody, which leaves the message
// on the other side.
MarketplaceMessageSide marketplaceMessageSide(const MarketplaceMessageRecord& message,
                                              const std::optional<std::string>& myProfileId) {
    if (message.messageType == "system") {
        return MarketplaceMessageSide::system;
    }
    if (myProfileId && !myProfileId->empty() && message.senderProfileId == *myProfileId) {
        return MarketplaceMessageSide::own;
    }
    return MarketplaceMessageSide::other;
}

// Trims the ends only, so line breaks inside a reply survive: "  hi  " becomes "hi", and blank
// input gives no value.
std::optional<QString> marketplaceReplyText(const QString& typed) {
    const QString kept = typed.trimmed();
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    return kept;
}

}  // namespace nelvo
