/*
 * Turns offers, merchants, orders and conversations into plain display values that the card and
 * thread lists draw. Labels, colours, numbers and dates are resolved here, so the painting code
 * needs neither the records nor the translations. Which optional parts a card fills differs by
 * type: offers have buttons, merchants have chips and a forward mark, orders have an end text and
 * a status below the lines. The trade tab builds its card list with a matching shape, so the two
 * must change together.
 */
#include "features/marketplace/presentation/pages/marketplace_trade_cards.h"

#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

const QString kBullet = QStringLiteral(" \u2022 ");

QString money(const FormatContext& format, double amount, const std::string& currency) {
    MoneyFormatOptions options;
    options.currencyCode = currency;
    return formatMoney(format, amount, options);
}

}  // namespace

bool marketplaceOfferMayRespond(const MarketplaceOfferRecord& offer,
                                const std::optional<std::string>& myProfileId, bool mayManageOffers) {
    // The id is tested for presence before it is dereferenced. An empty id counts as unknown, so
    // it cannot match an offer whose target is empty as well.
    return mayManageOffers && myProfileId && !myProfileId->empty() && offer.targetProfileId == *myProfileId &&
           offer.status == "pending";
}

MarketplaceCard marketplaceOfferCard(const AppLocalizations& t, const FormatContext& format,
                                     const MarketplaceOfferRecord& offer, bool mayRespond) {
    MarketplaceCard card;
    card.title = qtext(offer.title);
    card.status = marketplaceStatusLabel(t, offer.status);
    card.statusColor = marketplaceStatusColor(offer.status);
    // A quantity formatted as 5 with unit "kg" gives "5 kg • " followed by the price in the
    // offer's own currency.
    card.lines << formatCompactNumber(format, offer.offeredQuantity) + u' ' + qtext(offer.unitCode) +
                      kBullet + money(format, offer.offeredPriceAmount, offer.currencyCode);
    // The ids, not the translated labels, come back when a button is pressed, and the trade tab
    // compares them with the same constants.
    card.buttons << MarketplaceCardButton{QString::fromLatin1(kMarketplaceDetailsButton),
                                          t.marketplaceDetails(), false};
    if (mayRespond) {
        card.buttons << MarketplaceCardButton{QString::fromLatin1(kMarketplaceRespondButton),
                                              t.marketplaceRespond(), true};
    }
    return card;
}

MarketplaceCard marketplaceMerchantCard(const AppLocalizations& t,
                                        const MarketplaceMerchantProfileRecord& merchant) {
    MarketplaceCard card;
    card.title = qtext(merchant.displayName);
    QStringList parts;
    // Empty parts are skipped so that no stray bullet appears. The card gets exactly one line in
    // each case, an empty one when both parts are empty.
    for (const std::string& part : {merchant.storeName, merchant.locationLabel()}) {
        if (!part.empty()) {
            parts << qtext(part);
        }
    }
    card.lines << parts.join(kBullet);
    // The business type goes through the same label function as the sales model; each has its own
    // fallback code when the record holds none.
    card.chips << marketplaceSalesModelLabel(t, merchant.businessType.value_or("retailer"))
               << marketplaceSalesModelLabel(t, merchant.salesModel.value_or("mixed"))
               << marketplaceVisibilityLabel(t, merchant.visibility);
    card.forward = true;
    return card;
}

MarketplaceCard marketplaceOrderCard(const AppLocalizations& t, const FormatContext& format,
                                     const MarketplaceOrderRecord& order) {
    MarketplaceCard card;
    card.title = qtext(order.orderNumber);
    card.lines << qtext(order.title);
    card.status = marketplaceStatusLabel(t, order.status);
    card.statusColor = marketplaceStatusColor(order.status);
    card.statusBelow = true;
    card.endText = money(format, order.totalAmount, order.currencyCode);
    return card;
}

// The match is exact and case-sensitive: "order" gives "receipt_long", while "Order" or an empty
// type falls through to "forum".
QString marketplaceContextIconName(const std::string& contextType) {
    if (contextType == "listing") {
        return QStringLiteral("inventory");
    }
    if (contextType == "request") {
        return QStringLiteral("request_quote");
    }
    if (contextType == "offer") {
        return QStringLiteral("swap_horiz");
    }
    if (contextType == "order") {
        return QStringLiteral("receipt_long");
    }
    if (contextType == "merchant") {
        return QStringLiteral("storefront");
    }
    return QStringLiteral("forum");
}

MarketplaceThreadRow marketplaceThreadRow(const AppLocalizations& t, const FormatContext& format,
                                          const MarketplaceThreadRecord& thread) {
    MarketplaceThreadRow row;
    row.icon = marketplaceContextIconName(thread.contextType);
    // A missing subject and an empty one are treated alike: the other party's name becomes the
    // title.
    row.title =
        thread.subject && !thread.subject->empty() ? qtext(*thread.subject) : qtext(thread.otherPartyName());
    row.preview = thread.lastMessagePreview ? qtext(*thread.lastMessagePreview) : QStringLiteral("-");
    row.date = formatDateTime(format, thread.lastMessageAt, false);
    row.unread = thread.unreadCount > 0;
    row.badge = marketplaceThreadBadgeText(thread.unreadCount);
    row.closed = thread.status == "closed";
    // Filled for open conversations too; the delegate and marketplaceDescribeThread read it only
    // when closed is set.
    row.closedText = t.marketplaceClosed();
    return row;
}

}  // namespace nelvo
