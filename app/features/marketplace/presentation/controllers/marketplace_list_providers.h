#pragma once

#include "core/state/family.h"
#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"
#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/marketplace/domain/models/marketplace_row_list.h"
#include "features/sale/sale.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// A list read from the snapshot, shared so every screen and repaint looks at the same rows.
template <class T>
using MarketplaceRows = std::shared_ptr<const MarketplaceRowList<T>>;

class MarketplaceOfferDirectionNotifier final : public PosStateNotifier<std::string> {
public:
    std::string build() override { return "all"; }
};

// What the screens steer. They keep their values while the state container lives, so a search
// text or a switch is as it was when the marketplace page is opened again.
extern const NotifierProvider<PosStateNotifier<std::string>> marketplaceFeedQueryProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> marketplaceMerchantQueryProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> marketplaceThreadQueryProvider;
extern const NotifierProvider<PosStateNotifier<std::string>> marketplaceOrderQueryProvider;
extern const NotifierProvider<MarketplaceOfferDirectionNotifier> marketplaceOfferDirectionProvider;
extern const NotifierProvider<PosStateNotifier<bool>> marketplaceListingsMineOnlyProvider;
extern const NotifierProvider<PosStateNotifier<bool>> marketplaceRequestsMineOnlyProvider;
extern const NotifierProvider<PosStateNotifier<bool>> marketplaceDirectOnlyProvider;
// One switch for the listings and all requests alike.
extern const NotifierProvider<PosStateNotifier<bool>> marketplaceNegotiableOnlyProvider;
// No screen sets these; a value set in code narrows its list.
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>>
    marketplaceListingStatusFilterProvider;
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>>
    marketplaceRequestStatusFilterProvider;
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>>
    marketplaceOfferStatusFilterProvider;
extern const NotifierProvider<PosStateNotifier<std::optional<std::string>>>
    marketplaceOrderStatusFilterProvider;

// The lists, read from the local snapshot with the filters above; none is disposed while the
// container lives.
extern const FutureProvider<std::optional<MarketplaceMerchantProfileRecord>> marketplaceProfileProvider;
extern const FutureProvider<MarketplaceRows<MarketplaceMerchantProfileRecord>> marketplaceMerchantsProvider;
// All and own listings and requests and the offers, read together: a search text narrows all
// five, so one keystroke is one read. The five providers below are its lists; invalidate this one
// to read them again.
extern const FutureProvider<std::shared_ptr<const MarketplaceFeedLists>> marketplaceFeedListsProvider;
extern const Provider<AsyncValue<MarketplaceRows<MarketplaceListingRecord>>> marketplaceListingsProvider;
// The own listings and requests ignore the direct-buy and negotiable switches.
extern const Provider<AsyncValue<MarketplaceRows<MarketplaceListingRecord>>> myMarketplaceListingsProvider;
extern const Provider<AsyncValue<MarketplaceRows<MarketplaceRequestRecord>>> marketplaceRequestsProvider;
extern const Provider<AsyncValue<MarketplaceRows<MarketplaceRequestRecord>>> myMarketplaceRequestsProvider;
extern const Provider<AsyncValue<MarketplaceRows<MarketplaceOfferRecord>>> marketplaceOffersProvider;
extern const FutureProvider<MarketplaceRows<MarketplaceThreadRecord>> marketplaceThreadsProvider;
extern const FutureProvider<MarketplaceRows<MarketplaceOrderRecord>> marketplaceOrdersProvider;
extern const FutureProvider<MarketplaceRows<MarketplaceDraftRecord>> marketplaceDraftsProvider;

// One thread read from the service (and stored with its messages), and its stored messages, read
// again whenever that thread has been read.
extern const Family<FutureProvider<MarketplaceThreadRecord>, std::string> marketplaceThreadDetailProvider;
extern const Family<FutureProvider<MarketplaceRows<MarketplaceMessageRecord>>, std::string>
    marketplaceThreadMessagesProvider;

// Follow the threads and the profile, keeping their last figures while those are read again.
extern const Provider<std::int64_t> marketplaceTotalUnreadProvider;
extern const Provider<std::optional<std::string>> marketplaceMyProfileIdProvider;

}  // namespace nelvo
