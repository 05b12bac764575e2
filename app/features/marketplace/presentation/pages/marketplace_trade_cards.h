#pragma once

#include "core/format/format_context.h"
#include "features/marketplace/domain/models/marketplace_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace nelvo {

class AppLocalizations;

// A button drawn on a card; `id` tells the list which one was pressed.
struct MarketplaceCardButton {
    QString id;
    QString label;
    bool tonal = false;  // filled with a tint; else outlined
};

// What one offer, merchant or order card shows.
struct MarketplaceCard {
    QString title;                      // bold, on the first line
    QString status;                     // the badge's text; empty: no badge
    std::optional<QColor> statusColor;  // none: the theme's brand colour
    bool statusBelow = false;           // the badge under the lines instead of at the title's end
    QStringList lines;                  // under the title, one each
    QStringList chips;
    QString endText;  // bold, at the card's end
    bool forward = false;
    QList<MarketplaceCardButton> buttons;
};

inline constexpr char kMarketplaceDetailsButton[] = "details";
inline constexpr char kMarketplaceRespondButton[] = "respond";

// Only a pending offer addressed to the own profile can be answered, and only by a user who may
// manage offers; with the own profile unknown no offer can.
bool marketplaceOfferMayRespond(const MarketplaceOfferRecord& offer,
                                const std::optional<std::string>& myProfileId, bool mayManageOffers);

// Title and status; quantity, unit and price; "Details", and "Respond" when `mayRespond`.
MarketplaceCard marketplaceOfferCard(const AppLocalizations& texts, const FormatContext& format,
                                     const MarketplaceOfferRecord& offer, bool mayRespond);
// Name; store and place; business type, sales model and visibility; a forward arrow.
MarketplaceCard marketplaceMerchantCard(const AppLocalizations& texts,
                                        const MarketplaceMerchantProfileRecord& merchant);
// Number, title and status at the start, the total at the end.
MarketplaceCard marketplaceOrderCard(const AppLocalizations& texts, const FormatContext& format,
                                     const MarketplaceOrderRecord& order);

// What one conversation's row shows; an unread one is drawn emphasised.
struct MarketplaceThreadRow {
    QString icon;  // a shell icon name, one per context
    QString title;
    QString preview;
    QString date;
    bool unread = false;
    std::optional<QString> badge;
    bool closed = false;
    QString closedText;
};

MarketplaceThreadRow marketplaceThreadRow(const AppLocalizations& texts, const FormatContext& format,
                                          const MarketplaceThreadRecord& thread);
// The icon of a conversation's context: listing, request, offer, order and merchant each have one,
// every other context the general conversation icon.
QString marketplaceContextIconName(const std::string& contextType);

}  // namespace nelvo
