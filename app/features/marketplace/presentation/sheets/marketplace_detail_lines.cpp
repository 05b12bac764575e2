/*
 * Turns one marketplace record into the rows of a detail sheet. Each exported function reads its
 * record, formats the fields through the helpers in the unnamed namespace and appends labels,
 * chips or tiles to `column` in the order of its calls. Nothing is remembered between calls, so a
 * second call on the same column adds the rows again. New widgets are parented to `parent`, or to
 * the row or card built inside it, and carry fixed object names by which they can be found.
 */
#include "features/marketplace/presentation/sheets/marketplace_detail_lines.h"

#include "core/format/number_format.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/marketplace/presentation/pages/marketplace_widgets.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// A value that is present but empty counts as missing, so both cases give "-" and the chip made
// from it is never blank.
QString orDash(const std::optional<std::string>& text) {
    return text && !text->empty() ? qtext(*text) : QStringLiteral("-");
}

QString money(const FormatContext& format, double amount, const std::string& currency) {
    MoneyFormatOptions options;
    options.currencyCode = currency;
    return formatMoney(format, amount, options);
}

// The label is returned so that callers can restyle it after it has joined the column, as boldLine
// and the settlement caption do. `name` is read as Latin-1, so it should stay plain ASCII.
QLabel* line(QVBoxLayout* column, QWidget* parent, const QString& text, const char* name,
             NelvoTextStyle style = NelvoTextStyle::bodyLarge) {
    auto* label = NelvoText::label(text, style, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    keepStartAligned(label);
    column->addWidget(label);
    return label;
}

// The weight is changed on a copy of the label's font and set back, which keeps the family and
// size the label already had.
QLabel* boldLine(QVBoxLayout* column, QWidget* parent, const QString& text, const char* name) {
    QLabel* label = line(column, parent, text, name, NelvoTextStyle::titleLarge);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    return label;
}

// The chips are children of `row`, not of `parent`, so they wrap and move as one item of the
// column. The zero margins keep their edge in line with the text rows.
void chips(QVBoxLayout* column, QWidget* parent, const QStringList& labels) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("marketplaceDetailChips"));
    auto* wrap = new WrapLayout(row, 8, 8);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString& label : labels) {
        wrap->addWidget(marketplaceInfoChip(label, row));
    }
    column->addWidget(row);
}

QString quantityWithUnit(const FormatContext& format, double quantity, const std::string& unit) {
    return formatCompactNumber(format, quantity) + u' ' + qtext(unit);
}

// A count that has no value is shown as 0, so it looks the same as a true zero.
QFrame* activityBlock(const QString& label, std::optional<std::int64_t> count, const char* name,
                      QWidget* parent) {
    return marketplaceValueTile(label, QString::number(qlonglong(count.value_or(0))),
                                QString::fromLatin1(name), parent);
}

}  // namespace

void marketplaceListingLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& t,
                             const FormatContext& format, const MarketplaceListingRecord& listing) {
    line(column, parent, qtext(listing.description.value_or(listing.productName)),
         "marketplaceDetailDescription");
    chips(column, parent,
          {qtext(listing.productName), orDash(listing.categoryName),
           quantityWithUnit(format, listing.quantityAvailable, listing.unitCode),
           orDash(listing.locationText)});
    // A listing always gets a price row: without a price to show, the translated "on request" text
    // takes its place.
    const std::optional<double> price = marketplaceListingShownPrice(listing);
    boldLine(column, parent,
             price ? money(format, *price, listing.currencyCode) : t.marketplacePricingOnRequest(),
             "marketplaceDetailPrice");
}

void marketplaceRequestLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& t,
                             const FormatContext& format, const MarketplaceRequestRecord& request) {
    line(column, parent, qtext(request.description.value_or(request.productName)),
         "marketplaceDetailDescription");
    chips(column, parent,
          {qtext(request.productName), orDash(request.categoryName),
           marketplaceUrgencyLabel(t, request.urgency),
           quantityWithUnit(format, request.quantityRequested, request.unitCode)});
    // Unlike a listing, a request without a target price gets no row at all. The test is for a
    // value being present, so a target of 0 is still shown.
    if (request.targetPriceAmount) {
        boldLine(column, parent, money(format, *request.targetPriceAmount, request.currencyCode),
                 "marketplaceDetailPrice");
    }
}

// Needs no translations, since the rows are built from numbers, codes and the offer's own notes.
// Quantity and price share one label: the quantity with its unit, a bullet, then the money text.
void marketplaceOfferLines(QVBoxLayout* column, QWidget* parent, const FormatContext& format,
                           const MarketplaceOfferRecord& offer) {
    line(column, parent,
         quantityWithUnit(format, offer.offeredQuantity, offer.unitCode) + QStringLiteral(" \u2022 ") +
             money(format, offer.offeredPriceAmount, offer.currencyCode),
         "marketplaceDetailTerms");
    if (offer.notes && !offer.notes->empty()) {
        line(column, parent, qtext(*offer.notes), "marketplaceDetailNotes", NelvoTextStyle::bodyMedium);
    }
}

void marketplaceOrderLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& t,
                           const FormatContext& format, const MarketplaceOrderRecord& order) {
    line(column, parent, qtext(order.title), "marketplaceDetailTitle");
    // The card has its own layout, and the next rows are given `card` as parent and `inner` as
    // column. Passing `parent` and `column` there would place them below the card instead of
    // inside it.
    QFrame* card = marketplaceCard(QStringLiteral("marketplaceSettlementCard"), parent);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(16, 12, 16, 12);
    inner->setSpacing(6);
    QLabel* caption = line(inner, card, t.marketplaceSettlementFoundation(), "marketplaceSettlementCaption",
                           NelvoTextStyle::bodyMedium);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    boldLine(inner, card, money(format, order.totalAmount, order.currencyCode), "marketplaceDetailTotal");
    line(inner, card, marketplaceStatusLabel(t, order.settlementStatus), "marketplaceDetailSettlement",
         NelvoTextStyle::bodyMedium);
    column->addWidget(card);
}

void marketplaceMerchantLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& t,
                              const MarketplaceMerchantProfileRecord& merchant) {
    line(column, parent, qtext(merchant.shortDescription.value_or(merchant.storeName)),
         "marketplaceDetailDescription");
    // locationLabel() gives a plain string rather than an optional, so the dash for an empty one
    // is chosen below without orDash.
    const std::string location = merchant.locationLabel();
    // The fallbacks "retailer" and "mixed" are codes, not display text, so they pass through the
    // same label lookup as stored values and come out translated.
    chips(
        column, parent,
        {qtext(merchant.storeName), marketplaceSalesModelLabel(t, merchant.businessType.value_or("retailer")),
         marketplaceSalesModelLabel(t, merchant.salesModel.value_or("mixed")),
         location.empty() ? QStringLiteral("-") : qtext(location)});
    // Created without a parent; addLayout below hands it to `column`. The equal stretch of 1 lets
    // both tiles grow at the same rate.
    auto* blocks = new QHBoxLayout;
    blocks->setSpacing(12);
    blocks->addWidget(
        activityBlock(t.marketplaceListings(), merchant.listingsCount, "marketplaceMerchantListings", parent),
        1);
    blocks->addWidget(
        activityBlock(t.marketplaceRequests(), merchant.requestsCount, "marketplaceMerchantRequests", parent),
        1);
    column->addLayout(blocks);
}

}  // namespace nelvo
