#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/marketplace/domain/models/marketplace_row_list.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AppDatabase;

// Whose marketplace the snapshot holds: the tenant and the store it was pulled for.
struct MarketplaceSnapshotScope {
    std::string tenantCode{};
    std::string storeId{};

    bool operator==(const MarketplaceSnapshotScope&) const = default;
};

// The lists of one pull, written together.
struct MarketplaceSnapshot {
    Json profile = Json::object();
    std::vector<Json> merchants{};
    std::vector<Json> listings{};
    std::vector<Json> requests{};
    std::vector<Json> offers{};
    std::vector<Json> threads{};
    std::vector<Json> orders{};
};

struct MarketplaceListingQuery {
    bool directOnly = false;
    bool mineOnly = false;
    bool negotiableOnly = false;
    std::optional<std::string> ownProfileId{};
    std::string query{};
    std::optional<std::string> status{};
};

struct MarketplaceRequestQuery {
    bool mineOnly = false;
    bool negotiableOnly = false;
    std::optional<std::string> ownProfileId{};
    std::string query{};
    std::optional<std::string> status{};
};

struct MarketplaceOfferQuery {
    std::string direction = "all";  // "sent", "received"; any other text keeps every offer
    std::optional<std::string> ownProfileId{};
    std::string query{};
    std::optional<std::string> status{};
};

// The lists the listings and requests tabs show for one search text. Their own profile ids are
// the stored profile's, read in the same job.
struct MarketplaceFeedQuery {
    MarketplaceListingQuery listings{};
    MarketplaceListingQuery myListings{};
    MarketplaceRequestQuery requests{};
    MarketplaceRequestQuery myRequests{};
    MarketplaceOfferQuery offers{};
};

struct MarketplaceFeedLists {
    MarketplaceRowList<MarketplaceListingRecord> listings{};
    MarketplaceRowList<MarketplaceListingRecord> myListings{};
    MarketplaceRowList<MarketplaceRequestRecord> requests{};
    MarketplaceRowList<MarketplaceRequestRecord> myRequests{};
    MarketplaceRowList<MarketplaceOfferRecord> offers{};
};

// The nine marketplace tables: the snapshot of the service's marketplace and the drafts. Every row
// keeps its service object whole as JSON; records are rebuilt from it and every list filter runs on
// the device. A text query is trimmed and lower-cased once and matched as a substring of the
// record's search fields joined by single blanks. A stored object that is not a JSON object fails
// every read of its table.
//
// The records of a table are decoded once per committed change of that table and kept with their
// search text, so a keystroke filters kept records instead of decoding the table again.
class MarketplaceLocalDataSource {
public:
    using IdGenerator = std::function<std::string()>;

    // `newId` makes draft ids (version 4 UUIDs unless a test gives its own).
    explicit MarketplaceLocalDataSource(std::shared_ptr<AppDatabase> database,
                                        const Clock& clock = SystemClock::shared(), IdGenerator newId = {});
    ~MarketplaceLocalDataSource();

    // ---- reads, in each table's order (ties in the order the rows were written).
    QCoro::Task<std::optional<MarketplaceMerchantProfileRecord>> readProfile();
    // By display name.
    QCoro::Task<std::vector<MarketplaceMerchantProfileRecord>> readMerchants(std::string query);
    // By status, then newest written first. Outside the mine-only view the own archived listings
    // are left out; other merchants' archived listings stay.
    QCoro::Task<MarketplaceRowList<MarketplaceListingRecord>> readListings(MarketplaceListingQuery query);
    QCoro::Task<MarketplaceRowList<MarketplaceRequestRecord>> readRequests(MarketplaceRequestQuery query);
    // Newest written first.
    QCoro::Task<MarketplaceRowList<MarketplaceOfferRecord>> readOffers(MarketplaceOfferQuery query);
    // The five lists as the three reads above would give them, and the profile, in one job of the
    // database thread.
    QCoro::Task<MarketplaceFeedLists> readFeed(MarketplaceFeedQuery query);
    // Newest last message first, threads without one last.
    QCoro::Task<std::vector<MarketplaceThreadRecord>> readThreads(std::string query);
    // Oldest first, undated ones first.
    QCoro::Task<std::vector<MarketplaceMessageRecord>> readMessages(std::string threadId);
    QCoro::Task<std::vector<MarketplaceOrderRecord>> readOrders(std::string query,
                                                                std::optional<std::string> status);
    // Newest first.
    QCoro::Task<std::vector<MarketplaceDraftRecord>> readDrafts();

    // ---- whole-table replaces, each in one transaction: the table gives way to the list, in its
    // order. Objects sharing an id are one row, at the first one's place with the last one's
    // values. A failure leaves the table as it was.
    QCoro::Task<void> replaceProfile(Json profile);
    QCoro::Task<void> replaceMerchants(std::vector<Json> merchants);
    QCoro::Task<void> replaceListings(std::vector<Json> listings);
    QCoro::Task<void> replaceRequests(std::vector<Json> requests);
    QCoro::Task<void> replaceOffers(std::vector<Json> offers);
    QCoro::Task<void> replaceThreads(std::vector<Json> threads);
    QCoro::Task<void> replaceOrders(std::vector<Json> orders);
    // The seven replaces of a pull in one transaction: all tables change, or none. With `scope`,
    // it fails without writing when the snapshot was taken over by another tenant or store since
    // the pull began.
    QCoro::Task<void> replaceSnapshot(MarketplaceSnapshot snapshot,
                                      std::optional<MarketplaceSnapshotScope> scope = std::nullopt);
    // The thread's stored messages give way to these; a message without "thread_id" is the thread's.
    QCoro::Task<void> replaceMessages(std::string threadId, std::vector<Json> messages);

    // ---- one object written over the stored row of its id.
    QCoro::Task<void> upsertMerchant(Json merchant);
    QCoro::Task<void> upsertListing(Json listing);
    QCoro::Task<void> upsertRequest(Json request);
    QCoro::Task<void> upsertOffer(Json offer);
    QCoro::Task<void> upsertThread(Json thread);
    // A message without "thread_id" is stored under `threadId` when one is given.
    QCoro::Task<void> upsertMessage(Json message, std::optional<std::string> threadId = std::nullopt);
    QCoro::Task<void> upsertOrder(Json order);

    // ---- drafts
    QCoro::Task<MarketplaceDraftRecord> saveDraft(Json payload, std::optional<std::string> relatedId,
                                                  std::string title, std::string type);
    // Deleting a draft that is not there does nothing.
    QCoro::Task<void> deleteDraft(std::string draftId);

    // Takes the snapshot over for `scope`: when it was recorded for another tenant or store (or
    // for none yet), the nine tables, drafts included, are emptied and `scope` is recorded, in one
    // write. Answers whether anything was cleared.
    QCoro::Task<bool> adoptScope(MarketplaceSnapshotScope scope);
    QCoro::Task<std::optional<MarketplaceSnapshotScope>> recordedScope();

private:
    struct Caches;

    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    IdGenerator newId_;
    // Touched only inside the database's read actions, which run one at a time on its thread.
    std::shared_ptr<Caches> caches_;
};

}  // namespace nelvo
