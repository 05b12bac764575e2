#pragma once

#include "core/format/format_context.h"
#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/marketplace/presentation/pages/marketplace_tile_list.h"

namespace nelvo {

class AppLocalizations;

// What the tile of a listing shows: title and status; product, quantity and place; category,
// visibility, direct buy and negotiable; the price or "Pricing on request".
MarketplaceTile marketplaceListingTile(const AppLocalizations& texts, const FormatContext& format,
                                       const MarketplaceListingRecord& listing);
// A request's tile: the same without a price, with urgency and "Quote needed" among the chips.
MarketplaceTile marketplaceRequestTile(const AppLocalizations& texts, const FormatContext& format,
                                       const MarketplaceRequestRecord& request);

}  // namespace nelvo
