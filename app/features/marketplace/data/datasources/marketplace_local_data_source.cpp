/*
 * Stores the marketplace objects of the service in local tables, each row holding the object's
 * JSON beside a few columns for keys and ordering. Writers turn JSON into rows before they enter
 * the database; readers decode the JSON again, and for all but messages and drafts keep the
 * decoded records with their search texts until the table's generation changes, filtering them in
 * memory. One recorded scope of tenant and store governs the whole: adopting another empties the
 * snapshot tables, and a snapshot pulled for a scope that is no longer recorded is refused. Drafts
 * survive such a change and are shown only in their own scope.
 */
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/json_text.h"
#include "core/search/text_pool.h"
#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"
#include "database/core/app_database.h"

#include <QUuid>

#include <stdexcept>
#include <unordered_map>

namespace nelvo {
namespace {

using json_api::optionalText;
using json_api::text;

// Key of the single feature cache row that adoptScope writes and scopeOfRow reads. Changing it
// makes a recorded scope unfindable, and the next adoptScope then empties the snapshot tables.
constexpr char kScopeKey[] = "marketplace_snapshot_scope";

// Most of these names are pasted into SQL text and also used to look up a table's generation, so
// they must match the database's own table names exactly.
constexpr char kProfiles[] = "marketplace_profile_snapshot_entries";
constexpr char kMerchants[] = "marketplace_merchant_snapshot_entries";
constexpr char kListings[] = "marketplace_listing_snapshot_entries";
constexpr char kRequests[] = "marketplace_request_snapshot_entries";
constexpr char kOffers[] = "marketplace_offer_snapshot_entries";
constexpr char kThreads[] = "marketplace_thread_snapshot_entries";
constexpr char kMessages[] = "marketplace_message_snapshot_entries";
constexpr char kOrders[] = "marketplace_order_snapshot_entries";

// ---- row values

std::optional<DateTime> optionalTime(const Json& object, std::string_view key) {
    return json_api::date(object, key);
}

// Active unless the service says false in so many words.
bool activeFlag(const Json& object) {
    return json_api::flagDefaultOn(object, "is_active");
}

// Defaults the other way from is_active: direct purchase has to be switched on by the service.
bool directPurchaseFlag(const Json& object) {
    return json_api::flagDefaultOff(object, "is_direct_purchase_enabled");
}

double totalAmount(const Json& object) {
    return json_api::strict::number(object, "total_amount");
}

// Each writer that takes service objects runs this before it enters the database, so a malformed
// object ends the call with the tables untouched.
void requireObject(const Json& object) {
    if (!object.is_object()) {
        throw std::invalid_argument("A marketplace object of the service is not a JSON object.");
    }
}

// The columns repeat parts of the object for SQL, but records are read back from payloadJson
// alone. A default such as "public" therefore reaches only the column; what a record shows for a
// missing member is decided by its fromApi.
db::MarketplaceProfileSnapshotEntriesCompanion profileRow(const Json& o, const DateTime& now) {
    return {.id = text(o, "id"),
            .storeId = text(o, "store_id"),
            .displayName = text(o, "display_name"),
            .visibility = text(o, "visibility", "public"),
            .isActive = activeFlag(o),
            .payloadJson = storedJsonText(o),
            .updatedAt = now};
}

// The display_name column gives readMerchants its order. The text search works on the decoded
// record and does not look at these columns.
db::MarketplaceMerchantSnapshotEntriesCompanion merchantRow(const Json& o, const DateTime& now) {
    return {.id = text(o, "id"),
            .storeId = text(o, "store_id"),
            .displayName = text(o, "display_name"),
            .storeName = text(o, "store_name"),
            .businessType = optionalText(o, "business_type"),
            .city = optionalText(o, "city"),
            .salesModel = optionalText(o, "sales_model"),
            .visibility = text(o, "visibility", "public"),
            .isActive = activeFlag(o),
            .payloadJson = storedJsonText(o),
            .updatedAt = now};
}

// Status and updatedAt decide where readListings places the row. A listing without a status is
// stored as "active" and so sorts before "archived" ones. The row is marked synced because its
// content came from the service.
db::MarketplaceListingSnapshotEntriesCompanion listingRow(const Json& o, const DateTime& now) {
    return {.id = text(o, "id"),
            .merchantProfileId = text(o, "merchant_profile_id"),
            .title = text(o, "title"),
            .productName = text(o, "product_name"),
            .categoryName = optionalText(o, "category_name"),
            .status = text(o, "status", "active"),
            .visibility = text(o, "visibility", "public"),
            .isDirectPurchaseEnabled = directPurchaseFlag(o),
            .payloadJson = storedJsonText(o),
            .updatedAt = now,
            .syncStatus = std::string(db::kSyncedStatus)};
}

// As with listings, the status default matters for the order of the rows, while the status filter
// looks at the decoded record.
db::MarketplaceRequestSnapshotEntriesCompanion requestRow(const Json& o, const DateTime& now) {
    return {.id = text(o, "id"),
            .merchantProfileId = text(o, "merchant_profile_id"),
            .title = text(o, "title"),
            .productName = text(o, "product_name"),
            .categoryName = optionalText(o, "category_name"),
            .status = text(o, "status", "active"),
            .urgency = text(o, "urgency", "standard"),
            .visibility = text(o, "visibility", "public"),
            .payloadJson = storedJsonText(o),
            .updatedAt = now,
            .syncStatus = std::string(db::kSyncedStatus)};
}

db::MarketplaceOfferSnapshotEntriesCompanion offerRow(const Json& o, const DateTime& now) {
    return {.id = text(o, "id"),
            .sourceProfileId = text(o, "source_profile_id"),
            .targetProfileId = text(o, "target_profile_id"),
            .title = text(o, "title"),
            .targetType = text(o, "target_type"),
            .status = text(o, "status", "pending"),
            .payloadJson = storedJsonText(o),
            .updatedAt = now,
            .syncStatus = std::string(db::kSyncedStatus)};
}

// A thread without a last message time is stored with no value there, and readThreads places such
// threads after all the others.
db::MarketplaceThreadSnapshotEntriesCompanion threadRow(const Json& o, const DateTime& now) {
    return {.id = text(o, "id"),
            .contextType = text(o, "context_type"),
            .contextId = text(o, "context_id"),
            .subject = optionalText(o, "subject"),
            .status = text(o, "status", "open"),
            .lastMessagePreview = optionalText(o, "last_message_preview"),
            .lastMessageAt = optionalTime(o, "last_message_at"),
            .payloadJson = storedJsonText(o),
            .updatedAt = now};
}

db::MarketplaceMessageSnapshotEntriesCompanion messageRow(const Json& o, const DateTime& now,
                                                          const std::optional<std::string>& threadId) {
    std::string thread = text(o, "thread_id");
    // The caller's thread id only fills a gap. With "t1" passed in, an object without thread_id is
    // stored under "t1", while one that names "t2" stays under "t2". Without the fill readMessages
    // could not find the message, as it selects by this column. The payload itself is not
    // completed.
    if (threadId && !presentJsonMember(o, "thread_id")) {
        thread = *threadId;
    }
    return {.id = text(o, "id"),
            .threadId = std::move(thread),
            .senderProfileId = text(o, "sender_profile_id"),
            .senderName = text(o, "sender_name"),
            .body = text(o, "body"),
            .status = text(o, "status", "sent"),
            .createdAt = optionalTime(o, "created_at"),
            .payloadJson = storedJsonText(o),
            .updatedAt = now};
}

db::MarketplaceOrderSnapshotEntriesCompanion orderRow(const Json& o, const DateTime& now) {
    return {.id = text(o, "id"),
            .orderNumber = text(o, "order_number"),
            .buyerProfileId = text(o, "buyer_profile_id"),
            .sellerProfileId = text(o, "seller_profile_id"),
            .title = text(o, "title"),
            .status = text(o, "status", "initiated"),
            .totalAmount = totalAmount(o),
            .payloadJson = storedJsonText(o),
            .updatedAt = now,
            .syncStatus = std::string(db::kSyncedStatus)};
}

// One object per id, at the place of the id's first object with the values of its last: a list the
// service repeated an object in must not fail the whole replace on the key.
std::vector<Json> onePerId(std::vector<Json> objects) {
    // For ids a, b, a the map holds a at 0 and b at 1; the third object then overwrites slot 0,
    // which leaves the last a followed by b. Objects whose id reads as the same text, the empty
    // text included, count as one.
    std::vector<Json> kept;
    kept.reserve(objects.size());
    std::unordered_map<std::string, std::size_t> places;
    places.reserve(objects.size());
    for (Json& object : objects) {
        requireObject(object);
        // kept.size() is the index the object takes if it is pushed just below. For a known id
        // try_emplace leaves the map as it was and returns the earlier place.
        auto [place, fresh] = places.try_emplace(text(object, "id"), kept.size());
        if (fresh) {
            kept.push_back(std::move(object));
        } else {
            kept[place->second] = std::move(object);
        }
    }
    return kept;
}

// Builds rows in the order of the service's list. That order matters later, since the reads use
// rowid as their last tie-break.
template <class Companion, class Build>
std::vector<Companion> rowsOf(std::vector<Json> objects, Build&& build) {
    std::vector<Json> kept = onePerId(std::move(objects));
    std::vector<Companion> rows;
    rows.reserve(kept.size());
    for (const Json& object : kept) {
        rows.push_back(build(object));
    }
    return rows;
}

// The empty condition matches every row, so an empty `rows` leaves an empty table. Call it inside
// a transaction only: the delete must not stand if the insert fails.
template <class Table, class Companion>
void replaceAll(SqlConnection& connection, const Table& table, const std::vector<Companion>& rows) {
    table.deleteWhere(connection, {});
    table.insertAll(connection, rows);
}

// ---- reads

Json storedObject(std::string_view payloadJson, const char* table) {
    // A row that cannot be decoded raises an error instead of being skipped, so one such row fails
    // the read of its whole table. The message names the table but leaves the payload out.
    std::optional<Json> object = tryParseJson(payloadJson);
    if (!object || !object->is_object()) {
        throw std::runtime_error(std::string("A stored row of ") + table +
                                 " does not hold a service object.");
    }
    return std::move(*object);
}

// The search key of a query: trimmed and lower-cased; empty means no text filter.
std::string searchKey(const std::string& query) {
    // Must fold case with the same function as joinedLower, or keys would no longer match the kept
    // search texts. Spaces inside the query are kept and matched as typed.
    return lowerCasedText(trimUnicodeWhitespace(query));
}

// The fields form one text, so a key can match across two neighbours: "Acme" and "North" become
// "acme north", which "acme n" finds. An empty field still gets its separating space.
std::string joinedLower(std::initializer_list<std::string_view> fields) {
    std::string joined;
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) {
            joined += ' ';
        }
        first = false;
        joined += field;
    }
    return lowerCasedText(joined);
}

// The view points into the record, so it must be used while the record lives; joinedLower copies
// it within the same expression. The same goes for orEmpty.
std::string_view nameOf(const std::optional<MarketplaceMerchantProfileRecord>& profile) {
    return profile ? std::string_view(profile->displayName) : std::string_view();
}

std::string_view orEmpty(const std::optional<std::string>& value) {
    return value ? std::string_view(*value) : std::string_view();
}

// These overloads decide which fields a search covers. keptRecords picks one by record type, so a
// new kept record type needs its own.
std::string searchTextOf(const MarketplaceMerchantProfileRecord& r) {
    return joinedLower(
        {r.displayName, r.storeName, orEmpty(r.businessType), orEmpty(r.city), orEmpty(r.salesModel)});
}
// The merchant's name comes from the profile embedded in the listing, not from the merchants
// table. A merchant updated there keeps its old name in this search until the listing itself is
// stored again.
std::string searchTextOf(const MarketplaceListingRecord& r) {
    return joinedLower({r.title, r.productName, orEmpty(r.categoryName), orEmpty(r.locationText),
                        nameOf(r.merchantProfile)});
}
std::string searchTextOf(const MarketplaceRequestRecord& r) {
    return joinedLower({r.title, r.productName, orEmpty(r.categoryName), orEmpty(r.desiredLocationText),
                        nameOf(r.merchantProfile)});
}
std::string searchTextOf(const MarketplaceOfferRecord& r) {
    return joinedLower({r.title, orEmpty(r.notes), nameOf(r.sourceProfile), nameOf(r.targetProfile)});
}
std::string searchTextOf(const MarketplaceThreadRecord& r) {
    return joinedLower({orEmpty(r.subject), orEmpty(r.lastMessagePreview), nameOf(r.initiatorProfile),
                        nameOf(r.recipientProfile)});
}
std::string searchTextOf(const MarketplaceOrderRecord& r) {
    return joinedLower({r.orderNumber, r.title, nameOf(r.buyerProfile), nameOf(r.sellerProfile)});
}

// No wanted status and an empty one both mean no filter. Otherwise the match is exact, case
// included: "Active" does not find "active".
bool statusPasses(const std::optional<std::string>& wanted, const std::string& status) {
    return !wanted || wanted->empty() || *wanted == status;
}

}  // namespace

namespace {

// The decoded records of one table, at the table's generation they were read at, and their search
// texts laid end to end in the same order: a keystroke reads one buffer instead of a heap block
// per record.
template <class Record>
struct KeptTable {
    // Empty until the first read, so it equals no real generation and the first use always
    // decodes.
    std::optional<std::uint64_t> generation;
    // Shared, so the lists filtered from the table point at these records instead of copying them.
    std::vector<std::shared_ptr<const Record>> records;
    // Text number i belongs to records[i]; `filtered` uses the row numbers of a search directly as
    // indexes into the records.
    TextPool searchTexts;
};

// The table's records with their search texts, in the read's order, decoded again only when the
// table changed since they were kept. Runs on the database thread, where reads run one at a time.
template <class Record>
const KeptTable<Record>& keptRecords(SqlConnection& connection, const AppDatabase& database,
                                     KeptTable<Record>& cache, const char* table, const char* order) {
    // Taken before the rows are read. Should the table change in between, the records are kept
    // under the older number and simply decoded again next time.
    const std::uint64_t generation = database.tableGeneration(table);
    if (cache.generation == generation) {
        return cache;
    }
    // Collected in locals and moved into the cache only when complete. If a row throws, the cache
    // keeps its old records with their old generation, and the next read tries again.
    std::vector<std::shared_ptr<const Record>> records;
    TextPool texts;
    // Table names and sort orders cannot be bound as parameters, so they are pasted in. Both must
    // stay constants of this code and never carry user input.
    SqlStatement statement =
        connection.prepare(std::string("SELECT payload_json FROM ") + table + " ORDER BY " + order);
    while (statement.step()) {
        Record record = Record::fromApi(storedObject(statement.columnText(0), table));
        // The search text has to be made first, because the next statement moves the record away.
        texts.add(searchTextOf(record));
        records.push_back(std::make_shared<const Record>(std::move(record)));
    }
    texts.finishAdding();
    cache.records = std::move(records);
    cache.searchTexts = std::move(texts);
    cache.generation = generation;
    return cache;
}

// The records whose search text holds `key` (every one for an empty key) and that `keep` keeps,
// in the table's order.
template <class Record, class Keep>
MarketplaceRowList<Record> filtered(const KeptTable<Record>& kept, const std::string& key, Keep&& keep) {
    std::vector<std::shared_ptr<const Record>> records;
    const auto take = [&](std::uint32_t row) {
        if (keep(*kept.records[row])) {
            // Copies the pointer, not the record. A list handed out earlier thus keeps its records
            // alive after the cache has moved on to a newer generation.
            records.push_back(kept.records[row]);
        }
    };
    const auto count = std::uint32_t(kept.records.size());
    if (key.empty()) {
        for (std::uint32_t row = 0; row < count; ++row) {
            take(row);
        }
    } else {
        // Takes rows in the order the pool reports them, so the promised table order rests on the
        // pool going through its texts from first to last.
        for (const std::uint32_t row : kept.searchTexts.holding(key)) {
            take(row);
        }
    }
    return MarketplaceRowList<Record>(std::move(records));
}

// For the lists read as copies; still made on the database thread.
template <class Record, class Keep>
std::vector<Record> filteredCopies(const KeptTable<Record>& kept, const std::string& key, Keep&& keep) {
    return std::vector<Record>(filtered(kept, key, std::forward<Keep>(keep)));
}

// A missing row, unreadable text and a value that is not an object all count as no scope. Unlike
// storedObject this does not throw: adoptScope then sees a difference, empties the tables and
// writes a fresh scope.
std::optional<MarketplaceSnapshotScope> scopeOfRow(SqlConnection& connection, const AppDatabase& database) {
    const auto row = database.featureCacheEntries().findByKey(connection, kScopeKey);
    if (!row) {
        return std::nullopt;
    }
    const std::optional<Json> stored = tryParseJson(row->payloadJson);
    if (!stored || !stored->is_object()) {
        return std::nullopt;
    }
    return MarketplaceSnapshotScope{text(*stored, "tenant_code"), text(*stored, "store_id")};
}

// Drafts outlive a change of tenant or store: an unsent reply or offer is the user's until they
// delete it. Each carries the scope it was written in, kept beside its payload and never sent.
constexpr char kDraftScopeMember[] = "draft_scope";

// Works on its own copy, so the caller's payload stays unmarked. With no recorded scope the draft
// is stored without a mark and later counts as belonging to whichever scope is current.
Json withDraftScope(Json payload, const std::optional<MarketplaceSnapshotScope>& scope) {
    if (scope) {
        payload[kDraftScopeMember] = Json{{"tenant_code", scope->tenantCode}, {"store_id", scope->storeId}};
    }
    return payload;
}

// Takes the scope member out of `payload`; true when the draft belongs to `current`. A draft kept
// without one was written before drafts carried their scope, when every other scope's were removed,
// so it is the current scope's.
bool takeDraftScopeMatches(Json& payload, const std::optional<MarketplaceSnapshotScope>& current) {
    const auto found = payload.find(kDraftScopeMember);
    if (found == payload.end()) {
        return true;
    }
    // Copied before the erase, which destroys the element `found` points at.
    const Json scope = *found;
    payload.erase(found);
    // A mark that is not an object is treated like a missing one, but it has already been taken
    // out of the payload.
    if (!scope.is_object()) {
        return true;
    }
    // Both parts must agree: a draft of tenant "a" and store "1" is not shown under tenant "a" and
    // store "2". With no current scope a marked draft never matches.
    return current &&
           MarketplaceSnapshotScope{text(scope, "tenant_code"), text(scope, "store_id")} == *current;
}

}  // namespace

namespace {

// Each table read in its order; see the header for the orders.
const KeptTable<MarketplaceMerchantProfileRecord>& keptProfile(
    SqlConnection& connection, const AppDatabase& database,
    KeptTable<MarketplaceMerchantProfileRecord>& cache) {
    // The cache remembers the generation it was read at but not the order. A cache must therefore
    // be read with one fixed order everywhere, or a reader could get rows sorted for another;
    // tables with more than one reader share a function like this one.
    return keptRecords(connection, database, cache, kProfiles, "rowid ASC");
}

const KeptTable<MarketplaceListingRecord>& keptListings(SqlConnection& connection,
                                                        const AppDatabase& database,
                                                        KeptTable<MarketplaceListingRecord>& cache) {
    // Rows of one replace share their updated_at, so rowid decides within a status. If L1 active,
    // L2 archived and L3 active arrive together, they are read as L1, L3, L2.
    return keptRecords(connection, database, cache, kListings, "status ASC, updated_at DESC, rowid ASC");
}

const KeptTable<MarketplaceRequestRecord>& keptRequests(SqlConnection& connection,
                                                        const AppDatabase& database,
                                                        KeptTable<MarketplaceRequestRecord>& cache) {
    return keptRecords(connection, database, cache, kRequests, "status ASC, updated_at DESC, rowid ASC");
}

const KeptTable<MarketplaceOfferRecord>& keptOffers(SqlConnection& connection, const AppDatabase& database,
                                                    KeptTable<MarketplaceOfferRecord>& cache) {
    // Offers are not grouped by status: the latest stored come first, and those of one replace
    // keep the service's order.
    return keptRecords(connection, database, cache, kOffers, "updated_at DESC, rowid ASC");
}

MarketplaceRowList<MarketplaceListingRecord> listingsOf(const KeptTable<MarketplaceListingRecord>& kept,
                                                        const MarketplaceListingQuery& query) {
    // An empty `own` stands for an unknown profile. The archived rule below tests for that, so
    // listings with an empty merchant id are not taken for the user's.
    const std::string own = query.ownProfileId.value_or("");
    return filtered(kept, searchKey(query.query), [&](const MarketplaceListingRecord& r) {
        // Asking for one's own listings without a known profile gives an empty list, not
        // everybody's.
        if (query.mineOnly && (!query.ownProfileId || r.merchantProfileId != own)) {
            return false;
        }
        // In the general list the user's own archived listings are left out, while archived ones
        // of other merchants pass. With mineOnly set the rule does not apply, so they can still be
        // found there.
        if (!query.mineOnly && !own.empty() && r.merchantProfileId == own && r.status == "archived") {
            return false;
        }
        // The conditions add up: with directOnly and negotiableOnly both set, a listing must
        // satisfy both.
        return (!query.directOnly || r.isDirectPurchaseEnabled) &&
               (!query.negotiableOnly || r.isNegotiable) && statusPasses(query.status, r.status);
    });
}

MarketplaceRowList<MarketplaceRequestRecord> requestsOf(const KeptTable<MarketplaceRequestRecord>& kept,
                                                        const MarketplaceRequestQuery& query) {
    const std::string own = query.ownProfileId.value_or("");
    return filtered(kept, searchKey(query.query), [&](const MarketplaceRequestRecord& r) {
        // The same rule as for listings: no known profile, no own requests. There is no rule for
        // archived ones here, so the user's own archived requests stay in the general list.
        if (query.mineOnly && (!query.ownProfileId || r.merchantProfileId != own)) {
            return false;
        }
        return (!query.negotiableOnly || r.isNegotiable) && statusPasses(query.status, r.status);
    });
}

MarketplaceRowList<MarketplaceOfferRecord> offersOf(const KeptTable<MarketplaceOfferRecord>& kept,
                                                    const MarketplaceOfferQuery& query) {
    return filtered(kept, searchKey(query.query), [&](const MarketplaceOfferRecord& r) {
        // Only the exact words "sent" and "received" restrict the list; any other direction keeps
        // both sides. For own profile "p1", "sent" keeps offers whose source is "p1" and
        // "received" those whose target is. Without a known profile both give an empty list.
        if (query.direction == "sent" && (!query.ownProfileId || r.sourceProfileId != *query.ownProfileId)) {
            return false;
        }
        if (query.direction == "received" &&
            (!query.ownProfileId || r.targetProfileId != *query.ownProfileId)) {
            return false;
        }
        return statusPasses(query.status, r.status);
    });
}

}  // namespace

// Used only inside read callbacks, which run one at a time on the database thread, so there is no
// lock; touching a member from anywhere else would break that. Messages and drafts have no entry
// because they are queried on each read.
struct MarketplaceLocalDataSource::Caches {
    // Same record type as `merchants` but a different table, so the two need separate caches with
    // separate generations.
    KeptTable<MarketplaceMerchantProfileRecord> profile;
    KeptTable<MarketplaceMerchantProfileRecord> merchants;
    KeptTable<MarketplaceListingRecord> listings;
    KeptTable<MarketplaceRequestRecord> requests;
    KeptTable<MarketplaceOfferRecord> offers;
    KeptTable<MarketplaceThreadRecord> threads;
    KeptTable<MarketplaceOrderRecord> orders;
};

MarketplaceLocalDataSource::MarketplaceLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                       const Clock& clock, IdGenerator newId)
    : database_(std::move(database)),
      clock_(clock),
      newId_(std::move(newId)),
      caches_(std::make_shared<Caches>()) {
    // An empty generator is replaced by random UUIDs in lower case without braces, so saveDraft
    // can call newId_ without a check.
    if (!newId_) {
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); };
    }
}

MarketplaceLocalDataSource::~MarketplaceLocalDataSource() = default;

// ---- reads

QCoro::Task<std::optional<MarketplaceMerchantProfileRecord>> MarketplaceLocalDataSource::readProfile() {
    // The callback captures by reference, as in the methods below. Parameters and locals stay in
    // the coroutine frame during the wait, but members are reached through `this`, so the data
    // source must outlive each call.
    co_return co_await database_->read(
        [&](SqlConnection& connection) -> std::optional<MarketplaceMerchantProfileRecord> {
            const auto& kept = keptProfile(connection, *database_, caches_->profile);
            if (kept.records.empty()) {
                return std::nullopt;
            }
            // Returns a copy, which stays valid whatever happens to the cache. replaceProfile and
            // replaceSnapshot leave exactly one row, so the first record is the profile.
            return *kept.records.front();
        });
}

QCoro::Task<std::vector<MarketplaceMerchantProfileRecord>> MarketplaceLocalDataSource::readMerchants(
    std::string query) {
    const std::string key = searchKey(query);
    co_return co_await database_->read([&](SqlConnection& connection) {
        // An empty key returns every merchant. The records are copied out, so the caller may
        // change them without touching the kept ones.
        return filteredCopies(keptRecords(connection, *database_, caches_->merchants, kMerchants,
                                          "display_name ASC, rowid ASC"),
                              key, [](const MarketplaceMerchantProfileRecord&) { return true; });
    });
}

QCoro::Task<MarketplaceRowList<MarketplaceListingRecord>> MarketplaceLocalDataSource::readListings(
    MarketplaceListingQuery query) {
    // The returned list shares its records with the cache, so a repeated query over an unchanged
    // table costs a filter pass and no decoding.
    co_return co_await database_->read([&](SqlConnection& connection) {
        return listingsOf(keptListings(connection, *database_, caches_->listings), query);
    });
}

QCoro::Task<MarketplaceRowList<MarketplaceRequestRecord>> MarketplaceLocalDataSource::readRequests(
    MarketplaceRequestQuery query) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        return requestsOf(keptRequests(connection, *database_, caches_->requests), query);
    });
}

QCoro::Task<MarketplaceRowList<MarketplaceOfferRecord>> MarketplaceLocalDataSource::readOffers(
    MarketplaceOfferQuery query) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        return offersOf(keptOffers(connection, *database_, caches_->offers), query);
    });
}

QCoro::Task<MarketplaceFeedLists> MarketplaceLocalDataSource::readFeed(MarketplaceFeedQuery query) {
    // All five lists are made within one read and with one profile id, so they cannot mix the
    // states of separate reads.
    co_return co_await database_->read([&](SqlConnection& connection) {
        const auto& profile = keptProfile(connection, *database_, caches_->profile);
        // The id comes from the stored profile. Before a profile has been stored there is none,
        // and the lists limited to the user's own entries come out empty.
        const std::optional<std::string> own =
            profile.records.empty() ? std::nullopt : std::optional<std::string>(profile.records.front()->id);
        // Overwrites whatever ownProfileId the caller put in. The query is this coroutine's own
        // copy, so the caller's object does not change.
        for (MarketplaceListingQuery* listing : {&query.listings, &query.myListings}) {
            listing->ownProfileId = own;
        }
        for (MarketplaceRequestQuery* request : {&query.requests, &query.myRequests}) {
            request->ownProfileId = own;
        }
        query.offers.ownProfileId = own;
        // Fetched once and filtered twice: the general and the personal list come from the same
        // kept records.
        const auto& listings = keptListings(connection, *database_, caches_->listings);
        const auto& requests = keptRequests(connection, *database_, caches_->requests);
        return MarketplaceFeedLists{
            .listings = listingsOf(listings, query.listings),
            .myListings = listingsOf(listings, query.myListings),
            .requests = requestsOf(requests, query.requests),
            .myRequests = requestsOf(requests, query.myRequests),
            .offers = offersOf(keptOffers(connection, *database_, caches_->offers), query.offers),
        };
    });
}

QCoro::Task<std::vector<MarketplaceThreadRecord>> MarketplaceLocalDataSource::readThreads(std::string query) {
    const std::string key = searchKey(query);
    co_return co_await database_->read([&](SqlConnection& connection) {
        // "last_message_at IS NULL" is 0 or 1, so ascending order puts threads with a message time
        // first, latest on top. Threads without one follow, sorted by when they were stored.
        return filteredCopies(
            keptRecords(connection, *database_, caches_->threads, kThreads,
                        "last_message_at IS NULL ASC, last_message_at DESC, updated_at DESC, rowid ASC"),
            key, [](const MarketplaceThreadRecord&) { return true; });
    });
}

QCoro::Task<std::vector<MarketplaceMessageRecord>> MarketplaceLocalDataSource::readMessages(
    std::string threadId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<MarketplaceMessageRecord> messages;
        // Runs on each call, so a new message shows without any generation check. SQLite sorts
        // NULL lowest, which puts messages without a creation time at the start of the thread.
        SqlStatement statement = connection.prepare(
            "SELECT payload_json FROM marketplace_message_snapshot_entries WHERE thread_id = ?1 "
            "ORDER BY created_at ASC, rowid ASC");
        statement.bind(1, threadId);
        while (statement.step()) {
            messages.push_back(
                MarketplaceMessageRecord::fromApi(storedObject(statement.columnText(0), kMessages)));
        }
        return messages;
    });
}

QCoro::Task<std::vector<MarketplaceOrderRecord>> MarketplaceLocalDataSource::readOrders(
    std::string query, std::optional<std::string> status) {
    const std::string key = searchKey(query);
    co_return co_await database_->read([&](SqlConnection& connection) {
        // The status is tested on the kept records, so switching the filter neither runs SQL nor
        // decodes again while the table is unchanged.
        return filteredCopies(
            keptRecords(connection, *database_, caches_->orders, kOrders, "updated_at DESC, rowid ASC"), key,
            [&](const MarketplaceOrderRecord& r) { return statusPasses(status, r.status); });
    });
}

QCoro::Task<std::vector<MarketplaceDraftRecord>> MarketplaceLocalDataSource::readDrafts() {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Read in the same callback as the drafts, so one scope applies to the whole list.
        const std::optional<MarketplaceSnapshotScope> current = scopeOfRow(connection, *database_);
        std::vector<MarketplaceDraftRecord> drafts;
        // Drafts of one second: the one saved last first.
        SqlStatement statement = connection.prepare(
            "SELECT id, type, title, related_id, payload_json FROM marketplace_draft_entries "
            "ORDER BY updated_at DESC, rowid DESC");
        while (statement.step()) {
            Json payload = storedObject(statement.columnText(4), "marketplace_draft_entries");
            // The draft is passed over, not deleted, and shows again once its scope is recorded.
            // The call also strips the mark, so callers get the payload as it was saved.
            if (!takeDraftScopeMatches(payload, current)) {
                continue;
            }
            // A NULL related_id becomes an absent value, which keeps "related to nothing" apart
            // from an empty id.
            drafts.push_back(MarketplaceDraftRecord{
                .id = statement.columnText(0),
                .type = statement.columnText(1),
                .title = statement.columnText(2),
                .relatedId = statement.isNull(3) ? std::nullopt : std::optional(statement.columnText(3)),
                .payload = std::move(payload),
            });
        }
        return drafts;
    });
}

// ---- replaces

QCoro::Task<void> MarketplaceLocalDataSource::replaceProfile(Json profile) {
    requireObject(profile);
    const auto row = profileRow(profile, DateTime::now(clock_));
    co_await database_->transaction([&](SqlConnection& connection) {
        // Always exactly one row, the number readProfile relies on.
        replaceAll(connection, database_->marketplaceProfileSnapshotEntries(), std::vector{row});
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::replaceMerchants(std::vector<Json> merchants) {
    const DateTime now = DateTime::now(clock_);
    // Names that are equal fall back to rowid in readMerchants, so such merchants keep the
    // service's order.
    const auto rows = rowsOf<db::MarketplaceMerchantSnapshotEntriesCompanion>(
        std::move(merchants), [&](const Json& o) { return merchantRow(o, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceAll(connection, database_->marketplaceMerchantSnapshotEntries(), rows);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::replaceListings(std::vector<Json> listings) {
    // One time for the whole batch. Taking the clock per row could give later rows a newer
    // updated_at and turn the service's order around, as the reads sort by it descending.
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::MarketplaceListingSnapshotEntriesCompanion>(
        std::move(listings), [&](const Json& o) { return listingRow(o, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceAll(connection, database_->marketplaceListingSnapshotEntries(), rows);
    });
}

// An empty list is a valid answer of the service and clears the table; it is not treated as a
// failed pull.
QCoro::Task<void> MarketplaceLocalDataSource::replaceRequests(std::vector<Json> requests) {
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::MarketplaceRequestSnapshotEntriesCompanion>(
        std::move(requests), [&](const Json& o) { return requestRow(o, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceAll(connection, database_->marketplaceRequestSnapshotEntries(), rows);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::replaceOffers(std::vector<Json> offers) {
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::MarketplaceOfferSnapshotEntriesCompanion>(
        std::move(offers), [&](const Json& o) { return offerRow(o, now); });
    // The delete and the insert share one transaction, so a failed insert does not leave the
    // offers emptied.
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceAll(connection, database_->marketplaceOfferSnapshotEntries(), rows);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::replaceThreads(std::vector<Json> threads) {
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::MarketplaceThreadSnapshotEntriesCompanion>(
        std::move(threads), [&](const Json& o) { return threadRow(o, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        // Only the thread rows are replaced. Stored messages stay, also those of a thread that is
        // no longer in the list.
        replaceAll(connection, database_->marketplaceThreadSnapshotEntries(), rows);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::replaceOrders(std::vector<Json> orders) {
    const DateTime now = DateTime::now(clock_);
    // Rows are built here and not inside the transaction, so an order whose amount cannot be read
    // fails before the old orders are deleted.
    const auto rows = rowsOf<db::MarketplaceOrderSnapshotEntriesCompanion>(
        std::move(orders), [&](const Json& o) { return orderRow(o, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceAll(connection, database_->marketplaceOrderSnapshotEntries(), rows);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::replaceSnapshot(MarketplaceSnapshot snapshot,
                                                              std::optional<MarketplaceSnapshotScope> scope) {
    // Everything is checked and converted before the transaction opens. One malformed object in
    // any of the lists thus rejects the whole snapshot while all tables still hold their previous
    // rows.
    requireObject(snapshot.profile);
    const DateTime now = DateTime::now(clock_);
    const auto profile = profileRow(snapshot.profile, now);
    const auto merchants = rowsOf<db::MarketplaceMerchantSnapshotEntriesCompanion>(
        std::move(snapshot.merchants), [&](const Json& o) { return merchantRow(o, now); });
    const auto listings = rowsOf<db::MarketplaceListingSnapshotEntriesCompanion>(
        std::move(snapshot.listings), [&](const Json& o) { return listingRow(o, now); });
    const auto requests = rowsOf<db::MarketplaceRequestSnapshotEntriesCompanion>(
        std::move(snapshot.requests), [&](const Json& o) { return requestRow(o, now); });
    const auto offers = rowsOf<db::MarketplaceOfferSnapshotEntriesCompanion>(
        std::move(snapshot.offers), [&](const Json& o) { return offerRow(o, now); });
    const auto threads = rowsOf<db::MarketplaceThreadSnapshotEntriesCompanion>(
        std::move(snapshot.threads), [&](const Json& o) { return threadRow(o, now); });
    const auto orders = rowsOf<db::MarketplaceOrderSnapshotEntriesCompanion>(
        std::move(snapshot.orders), [&](const Json& o) { return orderRow(o, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        // A pull that began for one tenant must not fill the tables of the next one signed in.
        if (scope && scopeOfRow(connection, *database_) != scope) {
            // Thrown before the first delete. If the pull began for store "1" and adoptScope has
            // since recorded store "2", the rows of store "2" stay. Having no recorded scope
            // counts as a difference too, so adoptScope must come before a pull that passes its
            // scope. Without a scope argument nothing is compared.
            throw std::runtime_error("The marketplace pull ended after the tenant or store changed.");
        }
        const AppDatabase& db = *database_;
        // The seven tables change in one transaction, so a reader does not find new listings
        // beside old offers. Messages are not part of a snapshot and stay as they are.
        replaceAll(connection, db.marketplaceProfileSnapshotEntries(), std::vector{profile});
        replaceAll(connection, db.marketplaceMerchantSnapshotEntries(), merchants);
        replaceAll(connection, db.marketplaceListingSnapshotEntries(), listings);
        replaceAll(connection, db.marketplaceRequestSnapshotEntries(), requests);
        replaceAll(connection, db.marketplaceOfferSnapshotEntries(), offers);
        replaceAll(connection, db.marketplaceThreadSnapshotEntries(), threads);
        replaceAll(connection, db.marketplaceOrderSnapshotEntries(), orders);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::replaceMessages(std::string threadId,
                                                              std::vector<Json> messages) {
    const DateTime now = DateTime::now(clock_);
    // The thread id is handed on so that messages which do not name their thread are still stored
    // under the one asked for.
    const auto rows = rowsOf<db::MarketplaceMessageSnapshotEntriesCompanion>(
        std::move(messages), [&](const Json& o) { return messageRow(o, now, threadId); });
    co_await database_->transaction([&](SqlConnection& connection) {
        const auto& table = database_->marketplaceMessageSnapshotEntries();
        // Deletes this thread's rows only; replaceAll would empty the messages of every thread. An
        // empty list clears just this one.
        table.deleteWhere(connection, db::eq(&db::MarketplaceMessageSnapshotEntry::threadId, threadId));
        table.insertAll(connection, rows);
    });
}

// ---- upserts

QCoro::Task<void> MarketplaceLocalDataSource::upsertMerchant(Json merchant) {
    requireObject(merchant);
    // A changed display name moves the merchant to its new alphabetical place on the next read.
    const auto row = merchantRow(merchant, DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->marketplaceMerchantSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::upsertListing(Json listing) {
    requireObject(listing);
    // The fresh updatedAt moves the listing to the front of its status group: stored again after a
    // full replace, it sorts before the other listings of that status.
    const auto row = listingRow(listing, DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->marketplaceListingSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::upsertRequest(Json request) {
    requireObject(request);
    // The whole row is rebuilt from the object given, so pass a complete request: members it lacks
    // are not taken from the stored row.
    const auto row = requestRow(request, DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->marketplaceRequestSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::upsertOffer(Json offer) {
    requireObject(offer);
    // Offers are sorted by updatedAt first, so the offer stored last comes to the top of the list,
    // whatever its status.
    const auto row = offerRow(offer, DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->marketplaceOfferSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::upsertThread(Json thread) {
    requireObject(thread);
    // The new updatedAt counts only between threads with the same last message time, or with none.
    // A thread moves up through a later last_message_at in the object.
    const auto row = threadRow(thread, DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->marketplaceThreadSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::upsertMessage(Json message,
                                                            std::optional<std::string> threadId) {
    requireObject(message);
    // Writes only the message row. The preview and last message time in the threads table do not
    // change with it; they need an upsertThread or a new list of threads.
    const auto row = messageRow(message, DateTime::now(clock_), threadId);
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->marketplaceMessageSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> MarketplaceLocalDataSource::upsertOrder(Json order) {
    requireObject(order);
    // The order's total is read here, before the write begins, and the new updatedAt brings the
    // order to the top of readOrders.
    const auto row = orderRow(order, DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->marketplaceOrderSnapshotEntries().upsert(connection, row);
    });
}

// ---- drafts

QCoro::Task<MarketplaceDraftRecord> MarketplaceLocalDataSource::saveDraft(
    Json payload, std::optional<std::string> relatedId, std::string title, std::string type) {
    requireObject(payload);
    const DateTime now = DateTime::now(clock_);
    // Each save makes a new id, so saving again adds another draft and does not update the earlier
    // one.
    MarketplaceDraftRecord draft{
        .id = newId_(),
        .type = std::move(type),
        .title = std::move(title),
        .relatedId = std::move(relatedId),
        .payload = std::move(payload),
    };
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        // The scope is looked up in the same callback as the insert, so the draft carries the one
        // recorded at that moment. Only the stored copy is marked; the draft returned holds the
        // payload as given, just as readDrafts would show it.
        const db::MarketplaceDraftEntriesCompanion row{
            .id = draft.id,
            .type = draft.type,
            .title = draft.title,
            .relatedId = draft.relatedId,
            .payloadJson = storedJsonText(withDraftScope(draft.payload, scopeOfRow(connection, *database_))),
            .createdAt = now,
            .updatedAt = now,
        };
        database_->marketplaceDraftEntries().insert(connection, row);
    });
    co_return draft;
}

QCoro::Task<void> MarketplaceLocalDataSource::deleteDraft(std::string draftId) {
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        // Goes by id alone, without comparing scopes, so the caller can also delete a draft that
        // readDrafts currently hides.
        database_->marketplaceDraftEntries().deleteByKey(connection, draftId);
    });
}

// ---- scope

QCoro::Task<bool> MarketplaceLocalDataSource::adoptScope(MarketplaceSnapshotScope scope) {
    const DateTime now = DateTime::now(clock_);
    // True means the tables were emptied and need a new pull; false means the scope was recorded
    // already and nothing was touched.
    co_return co_await database_->serializedWrite([&](SqlConnection& connection) {
        const AppDatabase& db = *database_;
        // A missing scope equals none, so the first call on a new database goes on to the deletes
        // as well.
        if (scopeOfRow(connection, db) == scope) {
            return false;
        }
        // The snapshot tables to empty are listed one by one, messages included. A new snapshot
        // table has to be added here, or its rows would show up under the next tenant. The draft
        // table is left out so that drafts survive.
        db.marketplaceProfileSnapshotEntries().deleteWhere(connection, {});
        db.marketplaceMerchantSnapshotEntries().deleteWhere(connection, {});
        db.marketplaceListingSnapshotEntries().deleteWhere(connection, {});
        db.marketplaceRequestSnapshotEntries().deleteWhere(connection, {});
        db.marketplaceOfferSnapshotEntries().deleteWhere(connection, {});
        db.marketplaceThreadSnapshotEntries().deleteWhere(connection, {});
        db.marketplaceMessageSnapshotEntries().deleteWhere(connection, {});
        db.marketplaceOrderSnapshotEntries().deleteWhere(connection, {});
        // Recorded after the deletes: if one of them throws, the old scope is still the recorded
        // one and the next call starts over. The kept records need no clearing here, since the
        // next read compares the tables' generations.
        Json recorded = Json::object();
        recorded["tenant_code"] = scope.tenantCode;
        recorded["store_id"] = scope.storeId;
        db.featureCacheEntries().upsert(
            connection,
            db::FeatureCacheEntriesCompanion{
                .key = std::string(kScopeKey), .payloadJson = storedJsonText(recorded), .updatedAt = now});
        return true;
    });
}

QCoro::Task<std::optional<MarketplaceSnapshotScope>> MarketplaceLocalDataSource::recordedScope() {
    // Gives no value also when the stored text cannot be read, so a caller cannot tell that apart
    // from a scope never recorded.
    co_return co_await database_->read(
        [&](SqlConnection& connection) { return scopeOfRow(connection, *database_); });
}

}  // namespace nelvo
