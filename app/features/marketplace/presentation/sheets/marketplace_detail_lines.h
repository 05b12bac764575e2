/*
 * Declares the functions that fill a detail sheet's column, one for each kind of record; they
 * return nothing and add to whatever the column already holds.
 */
#pragma once

#include "core/format/format_context.h"
#include "features/marketplace/domain/models/marketplace_records.h"

// Forward declarations are enough because the signatures use these types by pointer or reference.
class QVBoxLayout;
class QWidget;

namespace nelvo {

class AppLocalizations;

// What each detail sheet shows under its headline, added to `column`.
void marketplaceListingLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& texts,
                             const FormatContext& format, const MarketplaceListingRecord& listing);
void marketplaceRequestLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& texts,
                             const FormatContext& format, const MarketplaceRequestRecord& request);
// Takes no translations: an offer's rows hold numbers, codes and notes.
void marketplaceOfferLines(QVBoxLayout* column, QWidget* parent, const FormatContext& format,
                           const MarketplaceOfferRecord& offer);
void marketplaceOrderLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& texts,
                           const FormatContext& format, const MarketplaceOrderRecord& order);
// Takes no FormatContext, since a merchant's counts are printed as plain integers.
void marketplaceMerchantLines(QVBoxLayout* column, QWidget* parent, const AppLocalizations& texts,
                              const MarketplaceMerchantProfileRecord& merchant);

}  // namespace nelvo
