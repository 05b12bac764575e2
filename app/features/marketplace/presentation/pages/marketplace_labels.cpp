/*
 * Turns the marketplace's stored strings, counts and records into what its pages show. Most label
 * functions only hand lookUp a table that pairs a stored value with the AppLocalizations method
 * for its text; a value missing from the table falls through to marketplaceHumanizeIdentifier, so
 * an unknown one still gives readable words. The badge, colour and price functions answer with an
 * empty optional when there is nothing to show, which the caller has to handle. Nothing here keeps
 * state between calls.
 */
#include "features/marketplace/presentation/pages/marketplace_labels.h"

#include "l10n/app_localizations.h"

#include <QStringList>

#include <utility>

namespace nelvo {
namespace {

using Message = QString (AppLocalizations::*)() const;

// Scans the table in order and calls the first matching method on `texts`. The table holds method
// pointers, so only the text that is needed gets fetched, and in the language of the object passed
// in.
QString lookUp(const AppLocalizations& texts, const std::string& value,
               std::initializer_list<std::pair<const char*, Message>> table) {
    for (const auto& [key, message] : table) {
        if (value == key) {
            return (texts.*message)();
        }
    }
    return marketplaceHumanizeIdentifier(value);
}

// An absent text and one of blanks alone both become "", so a caller has a single case to test.
std::string trimmed(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text).trimmed().toStdString() : std::string();
}

}  // namespace

QString marketplaceStatusLabel(const AppLocalizations& t, const std::string& value) {
    return lookUp(t, value,
                  {{"draft", &AppLocalizations::marketplaceStatusDraft},
                   {"active", &AppLocalizations::marketplaceStatusActive},
                   {"paused", &AppLocalizations::marketplacePaused},
                   {"archived", &AppLocalizations::commonArchived},
                   {"closed", &AppLocalizations::marketplaceClosed},
                   {"pending", &AppLocalizations::marketplaceStatusPending},
                   {"accepted", &AppLocalizations::marketplaceAccepted},
                   {"rejected", &AppLocalizations::marketplaceRejected},
                   {"initiated", &AppLocalizations::marketplaceStatusInitiated}});
}

QString marketplaceUrgencyLabel(const AppLocalizations& t, const std::string& value) {
    return lookUp(t, value,
                  {{"low", &AppLocalizations::marketplaceUrgencyLow},
                   {"standard", &AppLocalizations::marketplaceUrgencyStandard},
                   {"high", &AppLocalizations::marketplaceUrgencyHigh},
                   {"urgent", &AppLocalizations::marketplaceUrgencyUrgent}});
}

QString marketplaceVisibilityLabel(const AppLocalizations& t, const std::string& value) {
    // "paused" has a label here although the editor's visibility picker does not offer it by
    // itself; a record that stores it still gets a translated word.
    return lookUp(t, value,
                  {{"public", &AppLocalizations::marketplacePublic},
                   {"private", &AppLocalizations::marketplacePrivate},
                   {"paused", &AppLocalizations::marketplacePaused},
                   {"hidden", &AppLocalizations::marketplaceHidden}});
}

QString marketplaceSalesModelLabel(const AppLocalizations& t, const std::string& value) {
    return lookUp(t, value,
                  {{"mixed", &AppLocalizations::marketplaceMixed},
                   {"wholesaler", &AppLocalizations::marketplaceWholesaler},
                   {"retailer", &AppLocalizations::marketplaceRetailer},
                   {"market_seller", &AppLocalizations::marketplaceMarketSeller}});
}

QString marketplaceContextLabel(const AppLocalizations& t, const std::string& value) {
    return lookUp(t, value,
                  {{"listing", &AppLocalizations::marketplaceListingSingular},
                   {"request", &AppLocalizations::marketplaceRequestSingular},
                   {"offer", &AppLocalizations::marketplaceOfferSingular},
                   {"order", &AppLocalizations::marketplaceOrderSingular},
                   {"merchant", &AppLocalizations::marketplaceDirect},
                   {"message", &AppLocalizations::marketplaceMessage}});
}

QString marketplaceDraftTypeLabel(const AppLocalizations& t, const std::string& type) {
    // "message" maps to another text here than in marketplaceContextLabel, so the two tables
    // cannot be merged.
    return lookUp(t, type,
                  {{"listing", &AppLocalizations::marketplaceListingSingular},
                   {"request", &AppLocalizations::marketplaceRequestSingular},
                   {"offer", &AppLocalizations::marketplaceOfferSingular},
                   {"message", &AppLocalizations::marketplaceDraftMessage}});
}

QString marketplaceHumanizeIdentifier(const std::string& value) {
    // Skipping empty parts matters for the loop below: each piece has at least one character, so
    // piece[0] exists. "_market__seller" gives "Market Seller", while "" and "_" give an empty
    // string. Only the first letter of a piece changes, the rest keeps its case.
    QStringList pieces = QString::fromStdString(value).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& piece : pieces) {
        piece[0] = piece[0].toUpper();
    }
    return pieces.join(u' ');
}

// The comparison is exact, so "Active" falls outside the groups just as an unknown status does.
std::optional<QColor> marketplaceStatusColor(const std::string& status) {
    if (status == "active" || status == "accepted" || status == "initiated") {
        return QColor(0x18, 0x7D, 0x79);
    }
    if (status == "pending" || status == "draft") {
        return QColor(0xB3, 0x74, 0x1F);
    }
    if (status == "paused" || status == "closed") {
        return QColor(0x6E, 0x5B, 0x3E);
    }
    if (status == "archived" || status == "rejected") {
        return QColor(0x8C, 0x3E, 0x34);
    }
    return std::nullopt;
}

std::optional<QString> marketplaceUnreadBadgeText(std::int64_t count) {
    if (count < 1) {
        return std::nullopt;
    }
    // The cap keeps the label to three characters: 99 gives "99", 100 gives "99+".
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

std::optional<QString> marketplaceThreadBadgeText(std::int64_t count) {
    if (count < 1) {
        return std::nullopt;
    }
    return count > 9 ? QStringLiteral("9+") : QString::number(count);
}

QString marketplaceOfferDirectionLabel(const AppLocalizations& t, const std::string& direction) {
    if (direction == "all") {
        return t.commonAll();
    }
    if (direction == "received") {
        return t.marketplaceDirectionReceived();
    }
    if (direction == "sent") {
        return t.marketplaceDirectionSent();
    }
    return marketplaceHumanizeIdentifier(direction);
}

// Tests whether each amount is present, not whether it is above zero. With no single amount, a
// minimum of 5 and a maximum of 9, the result is 5. The last return passes an absent maximum on as
// "no price".
std::optional<double> marketplaceListingShownPrice(const MarketplaceListingRecord& listing) {
    if (listing.priceAmount) {
        return listing.priceAmount;
    }
    if (listing.priceMinAmount) {
        return listing.priceMinAmount;
    }
    return listing.priceMaxAmount;
}

bool marketplaceMayEdit(const std::string& ownerProfileId, const std::optional<std::string>& myProfileId,
                        bool mayManage) {
    // The presence test has to come before the dereference. The test for an empty id keeps a
    // record with an empty owner from matching a profile whose id is empty too.
    return mayManage && myProfileId && !myProfileId->empty() && ownerProfileId == *myProfileId;
}

std::string marketplaceProductCategoryLabel(const PosProduct& product) {
    // Trimming comes before the test, so a category named with blanks alone counts as unset: "  "
    // with the subcategory "Tea " gives "Tea".
    std::string category = product.category
                               ? QString::fromStdString(product.category->name).trimmed().toStdString()
                               : std::string();
    if (!category.empty()) {
        return category;
    }
    return trimmed(product.subcategoryName);
}

// The pointer leads into `products` itself, so it holds only while that vector lives and is not
// changed. If an id occurs twice the first product wins; null means no id was given or none
// matched.
const PosProduct* marketplaceFindProductById(const std::vector<PosProduct>& products,
                                             const std::optional<std::string>& id) {
    if (!id) {
        return nullptr;
    }
    for (const PosProduct& product : products) {
        if (product.id == *id) {
            return &product;
        }
    }
    return nullptr;
}

}  // namespace nelvo
