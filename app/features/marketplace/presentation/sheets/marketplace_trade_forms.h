#pragma once

#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "features/marketplace/domain/models/marketplace_inputs.h"
#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/products/products.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What the offer composer holds while it is open. The offer is on a listing or, without one, on
// the request.
struct MarketplaceOfferForm {
    std::optional<std::string> productId;
    QString quantity = QStringLiteral("1");
    QString price;
    QString message;

    // The price starts at the listing's price, else its minimum, else its maximum, else the
    // request's target price; empty when none applies.
    static MarketplaceOfferForm of(const MarketplaceListingRecord* listing,
                                   const MarketplaceRequestRecord* request);
    // An offer goes out only with a quantity above 0 and a price that reads as a number: a text that
    // does not read would otherwise be offered as 0.
    bool numbersRead() const;
    // The offered product's sale unit, else the item's unit; the item's unit name only without a
    // product. Title and currency are the item's.
    MarketplaceOfferInput toInput(const std::vector<PosProduct>& catalogue,
                                  const MarketplaceListingRecord* listing,
                                  const MarketplaceRequestRecord* request) const;
};

// The title an offer carries, and its draft's title should it not reach the service.
std::string marketplaceOfferTitle(const MarketplaceListingRecord* listing,
                                  const MarketplaceRequestRecord* request);

// A quantity that can be ordered or offered: it reads as a number above 0.
std::optional<double> marketplacePositiveQuantity(const QString& text);

// The note of an answer to an offer, without the blanks around it ("" sends none).
std::string marketplaceResponseNote(const QString& note);

// A new conversation with a merchant: the subject and the first message without the blanks around
// them, none when nothing is left.
MarketplaceThreadContext marketplaceMerchantConversation(const std::string& merchantProfileId,
                                                         const QString& subject, const QString& message);

// "Respond" is for a pending offer addressed to the own merchant profile, by a user who may
// manage offers: the sender of an offer cannot accept it.
bool marketplaceMayRespond(const MarketplaceOfferRecord& offer, const std::optional<std::string>& myProfileId,
                           bool mayManageOffers);

// How a message is drawn in a conversation.
enum class MarketplaceMessageSide { system, own, other };
// "system" messages are the service's; a message is the user's own only when its sender is the own
// merchant profile, which must be known.
MarketplaceMessageSide marketplaceMessageSide(const MarketplaceMessageRecord& message,
                                              const std::optional<std::string>& myProfileId);

// The reply as it is sent: without the white space around it; none for a reply of white space.
std::optional<QString> marketplaceReplyText(const QString& typed);

}  // namespace nelvo
