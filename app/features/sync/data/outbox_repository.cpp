/*
 * Carries sale rows of one database table from queued to delivered or failed, with the status
 * column deciding who may touch a row next. A claim turns due rows into leases and stamps them
 * with a shared batch id; settling the push then completes, fails or reschedules each of them, and
 * stale recovery hands abandoned leases back to the claim. The batch id outlives a lease whose
 * answer was not read, which is how a later claim finds the same rows again. Overloads taking a
 * connection run inside the caller's unit of work, while the coroutine overloads queue that same
 * work on the database. Calls that must succeed or fail together therefore go through the
 * connection overloads.
 */
#include "features/sync/data/outbox_repository.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"
#include "features/sync/domain/sync_outbox_status.h"

#include <QUuid>

#include <algorithm>
#include <array>
#include <string_view>

namespace nelvo {

namespace {

using db::SyncOutboxEntriesCompanion;
using db::SyncOutboxEntry;

// Written by enqueue and matched by the claim, the batch lookup, the retry time and the product
// scan. Rows already stored carry this text, so changing it would leave them unclaimed.
constexpr char kSale[] = "sale";
// A leased row is in "processing", which is absent here; that absence keeps a second claim from
// taking it.
constexpr std::array<std::string_view, 2> kClaimable = {"pending", "retry_wait"};
// Used negated: a status missing from this list counts as undelivered, so failed and blocked sales
// still hold their products in pendingSaleProductIds.
constexpr std::array<std::string_view, 2> kDelivered = {"completed", "cancelled"};

// Fallback for a repository built without a generator. The text has hyphens but no colon, so the
// colon that batchMember adds is the only one in a batch id built from it.
std::string newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

std::string wire(SyncOutboxStatus status) {
    return std::string(syncOutboxStatusWireValue(status));
}

// Carried-over rows without a tenant are matched by the store named in their payload. Only plain
// store ids qualify, so a strange one can never widen the match.
bool isMatchableStoreId(std::string_view storeId) {
    // An empty id ends here too, so without a store the claim takes no rows that lack a tenant.
    if (storeId.empty() || storeId.size() > 64) {
        return false;
    }
    // Explicit ASCII ranges do not depend on the locale as isalnum would. "store-12" passes;
    // "store 12" and "store%" do not.
    return std::all_of(storeId.begin(), storeId.end(), [](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-';
    });
}

// Builds the filter for rows that may be leased at `now`. The store id matters only together with
// a business id.
db::Condition claimCondition(const std::string& businessId, const std::string& storeId, const DateTime& now) {
    // The comparison includes equality, so a row queued at this very instant is already due.
    db::Condition due = db::isIn(&SyncOutboxEntry::status, kClaimable) &&
                        db::le(&SyncOutboxEntry::availableAt, now) &&
                        db::eq(&SyncOutboxEntry::aggregateType, std::string(kSale));
    // Without a business id the claim is not limited to a tenant, and the store id is ignored.
    if (businessId.empty()) {
        return due;
    }
    db::Condition scope = db::eq(&SyncOutboxEntry::businessId, businessId);
    if (isMatchableStoreId(storeId)) {
        // CASE keeps json_extract away from payloads that are not JSON: it would fail the whole claim.
        scope = scope || (db::isNull(&SyncOutboxEntry::businessId) &&
                          db::Condition::raw(
                              "CASE WHEN json_valid(\"payload_json\") THEN json_extract(\"payload_json\", "
                              "'$.store_id') END = ?",
                              {SqlValue(storeId)}));
    }
    // For a payload that is not JSON the CASE gives NULL, and NULL = ? is not true, so such a row
    // without a tenant stays unclaimed here rather than being attributed to a store.
    return due && scope;
}

// A claimed row's place in its batch: the batch's key (its first row's id), then the position,
// zero-padded so that the text order is the claim order.
std::string batchMember(const std::string& batch, std::size_t position) {
    std::string number = std::to_string(position);
    // Position 7 becomes "007" and 42 becomes "042". Three digits cover the positions 0 to 99 of a
    // full batch; from 1000 on, text order would no longer be claim order. The size test keeps the
    // unsigned subtraction from wrapping for longer numbers.
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
    return batch + ":" + number;
}

// What every member of the batch of `member` starts with.
std::string batchPrefixOf(const std::string& member) {
    // The last colon is the separator, so an id that itself holds colons stays whole: "a:b:004"
    // gives "a:b:". The colon is kept in the result so that the prefix "ab:" cannot match a member
    // of batch "abc".
    const std::size_t colon = member.rfind(':');
    return colon == std::string::npos ? member : member.substr(0, colon + 1);
}

// Compares a leading substring instead of using LIKE, where "_" or "%" in an id would act as
// wildcards. substr counts characters and prefix.size() counts bytes; the two agree for ASCII ids
// such as those from newUuid.
db::Condition batchMembers(const std::string& prefix) {
    return db::eq(&SyncOutboxEntry::aggregateType, std::string(kSale)) &&
           db::Condition::raw("substr(\"batch_id\", 1, ?) = ?",
                              {SqlValue(std::int64_t(prefix.size())), SqlValue(prefix)});
}

// Lists show every row they select: one that does not decode appears with an empty payload rather
// than making the whole page fail.
SyncOutboxItem listedItem(const SyncOutboxEntry& row) {
    try {
        return SyncOutboxItem::fromRow(row);
    } catch (const JsonDecodeError&) {
        // The row is const, so the payload is replaced in a copy; the other columns reach the list
        // unchanged. An error from this second conversion is not caught and reaches the caller.
        SyncOutboxEntry readable = row;
        readable.payloadJson = "{}";
        return SyncOutboxItem::fromRow(readable);
    }
}

}  // namespace

// The local static is set on the first call and returned unchanged afterwards, even when that call
// comes from another file's static initialisation.
DateTime OutboxRepository::processStartedAt() {
    static const DateTime startedAt = DateTime::now(SystemClock::shared());
    return startedAt;
}

namespace {
// Read while the library loads, not at the first repository: one built later must not count the
// leases this process already took as another's.
[[maybe_unused]] const DateTime readAtLoad = OutboxRepository::processStartedAt();
}  // namespace

// The clock is kept by reference and must outlive the repository. An empty generator is replaced
// here because calling an empty std::function throws.
OutboxRepository::OutboxRepository(std::shared_ptr<AppDatabase> database, const Clock& clock,
                                   IdGenerator newId, DateTime leasesTakenBefore)
    : database_(std::move(database)),
      clock_(clock),
      newId_(newId ? std::move(newId) : IdGenerator(&newUuid)),
      leasesTakenBefore_(leasesTakenBefore) {}

std::string OutboxRepository::enqueue(SqlConnection& connection, const NewSale& sale) const {
    // Read once, so createdAt and availableAt are the same instant and the sale is due
    // immediately.
    const DateTime queuedAt = now();
    std::string id = newId_();
    // The client reference is both aggregate id and idempotency key. With 8 allowed attempts, the
    // eighth failed delivery counted by markRetryOrFailed ends the row as failed.
    tables_.syncOutboxEntries().insert(
        connection, SyncOutboxEntriesCompanion{
                        .id = id,
                        .businessId = sale.businessId,
                        .branchId = sale.branchId,
                        .deviceId = sale.deviceId,
                        .aggregateType = std::string(kSale),
                        .aggregateId = sale.clientReference,
                        .eventType = std::string("sale.create"),
                        .operation = std::string("create"),
                        // As the sale row keeps it: a name typed with a broken byte must not fail a sale.
                        .payloadJson = storedJsonText(sale.payload),
                        .priority = std::int64_t{1},
                        .maxAttempts = std::int64_t{8},
                        .createdAt = queuedAt,
                        .availableAt = queuedAt,
                        .idempotencyKey = sale.clientReference,
                        .correlationId = std::nullopt,
                    });
    return id;
}

// The lambda captures the parameter by reference, and it may run after this coroutine suspends.
// Taking the sale by value keeps it in the coroutine frame until the await ends; a reference
// parameter could dangle. The same rule holds for the other coroutines here that capture their
// parameters.
QCoro::Task<std::string> OutboxRepository::enqueue(NewSale sale) {
    auto work = database_->serializedWrite([&, this](SqlConnection& c) { return enqueue(c, sale); });
    co_return co_await std::move(work);
}

// Looks first for a due row that already has a batch id, picks either that row's batch or fresh
// rows, then leases them one by one. Selecting and leasing share one transaction, so an error part
// way leaves no half-leased batch.
std::vector<SyncOutboxItem> OutboxRepository::claimBatch(SqlConnection& connection,
                                                         const std::string& businessId,
                                                         const std::string& storeId) const {
    return connection.transaction([&] {
        // One instant serves the due test and the leases. Rows of a batch thus share startedAt,
        // and recoverStaleLeases finds them stale at the same moment.
        const DateTime leasedAt = now();
        const auto& table = tables_.syncOutboxEntries();
        const db::Condition due = claimCondition(businessId, storeId, leasedAt);
        const std::vector<db::OrderTerm> order{db::asc(&SyncOutboxEntry::priority),
                                               db::asc(&SyncOutboxEntry::availableAt)};
        // A batch sent before whose answer was never read goes again whole, alone and in its order,
        // so that it carries the same command id and the service can answer it from what it stored.
        const std::vector<SyncOutboxEntry> unanswered =
            table.select(connection, due && db::isNotNull(&SyncOutboxEntry::batchId), order, 1);
        std::vector<SyncOutboxEntry> rows;
        std::string newBatch;
        if (!unanswered.empty()) {
            // Due time and tenant were tested on the row found above; its companions are matched
            // by prefix and claimable status alone. If one of three rows is due and two wait for a
            // later retry, all three go now. Sorting by batch id restores the first claim's order.
            rows = table.select(connection,
                                db::isIn(&SyncOutboxEntry::status, kClaimable) &&
                                    batchMembers(batchPrefixOf(*unanswered.front().batchId)),
                                {db::asc(&SyncOutboxEntry::batchId)}, kClaimBatchSize);
        } else {
            rows = table.select(connection, due && db::isNull(&SyncOutboxEntry::batchId), order,
                                kClaimBatchSize);
            // Stays empty when a batch is repeated, which tells the loop below to leave the stored
            // batch ids alone.
            newBatch = rows.empty() ? std::string() : rows.front().id;
        }
        std::vector<SyncOutboxItem> claimed;
        claimed.reserve(rows.size());
        for (const SyncOutboxEntry& row : rows) {
            std::optional<SyncOutboxItem> item;
            try {
                item = SyncOutboxItem::fromRow(row);
            } catch (const JsonDecodeError& error) {
                // A blocked row is not claimable, so it cannot turn up in the next claim and hit
                // the same error again. Its batch id is cleared because it is not sent.
                table.update(connection,
                             SyncOutboxEntriesCompanion{.status = wire(SyncOutboxStatus::blocked),
                                                        .failedAt = leasedAt,
                                                        .lastErrorCode = std::string("INVALID_PAYLOAD"),
                                                        .lastErrorMessage = std::string(error.what()),
                                                        .batchId = std::nullopt},
                             db::SyncOutboxEntriesTable::keyCondition(row.id));
                continue;
            }
            SyncOutboxEntriesCompanion lease{.status = wire(SyncOutboxStatus::processing),
                                             .startedAt = leasedAt};
            // Gives a carried-over row the tenant that claimed it, so later claims match it by
            // business id without reading its payload.
            if (!businessId.empty() && !row.businessId) {
                lease.businessId = businessId;
            }
            // The position counts rows accepted so far, not rows read, so an undecodable row
            // leaves no gap. If A, B and C are read and A is blocked, B becomes "A:000" and C
            // "A:001"; the key is still A's id. This must run before the push_back below, which
            // moves the count on.
            if (!newBatch.empty()) {
                lease.batchId = batchMember(newBatch, claimed.size());
            }
            table.update(connection, lease, db::SyncOutboxEntriesTable::keyCondition(row.id));
            claimed.push_back(std::move(*item));
        }
        return claimed;
    });
}

QCoro::Task<std::vector<SyncOutboxItem>> OutboxRepository::claimBatch(std::string businessId,
                                                                      std::string storeId) {
    auto work = database_->serializedWrite(
        [&, this](SqlConnection& c) { return claimBatch(c, businessId, storeId); });
    co_return co_await std::move(work);
}

// Updates by key without looking at the current status; an unknown id changes nothing. The attempt
// count and last error stay as they were.
void OutboxRepository::markCompleted(SqlConnection& connection, const std::string& id) const {
    tables_.syncOutboxEntries().update(connection,
                                       SyncOutboxEntriesCompanion{.status = wire(SyncOutboxStatus::completed),
                                                                  .completedAt = now(),
                                                                  .batchId = std::nullopt,
                                                                  .serverVersion = std::nullopt},
                                       db::SyncOutboxEntriesTable::keyCondition(id));
}

QCoro::Task<void> OutboxRepository::markCompleted(std::string id) {
    auto work = database_->serializedWrite([&, this](SqlConnection& c) { markCompleted(c, id); });
    co_await std::move(work);
}

bool OutboxRepository::markRetryOrFailed(SqlConnection& connection, const std::string& id,
                                         DateTime nextAttemptAt, const std::optional<std::string>& errorCode,
                                         const std::optional<std::string>& errorMessage,
                                         BatchAfterRetry batch) const {
    // Reading the count and writing it back share one transaction, so no other write can slip
    // between them and lose an attempt.
    return connection.transaction([&] {
        const auto& table = tables_.syncOutboxEntries();
        const std::optional<SyncOutboxEntry> row = table.findByKey(connection, id);
        if (!row) {
            return false;
        }
        // With maxAttempts 8, a stored count of 6 becomes 7 and the row waits for a retry; a
        // stored count of 7 becomes 8 and the row is failed.
        const std::int64_t attempts = row->attemptCount + 1;
        const bool exhausted = attempts >= row->maxAttempts;
        // availableAt is written for an exhausted row too. It has no effect there, since a failed
        // row is not claimable and requeue sets a new time.
        SyncOutboxEntriesCompanion outcome{
            .status = wire(exhausted ? SyncOutboxStatus::failed : SyncOutboxStatus::retryWait),
            .attemptCount = attempts,
            .availableAt = nextAttemptAt,
            .lastErrorCode = errorCode,
            .lastErrorMessage = errorMessage,
        };
        // failedItems sorts by this time, so it is set only when the row really ends as failed.
        if (exhausted) {
            outcome.failedAt = now();
        }
        // Assigning nullopt clears the stored id, while leaving the field out keeps it. A kept id
        // makes claimBatch repeat the batch; a cleared one lets the row join a new batch.
        if (batch == BatchAfterRetry::released) {
            outcome.batchId = std::nullopt;
        }
        table.update(connection, outcome, db::SyncOutboxEntriesTable::keyCondition(id));
        return exhausted;
    });
}

QCoro::Task<bool> OutboxRepository::markRetryOrFailed(std::string id, DateTime nextAttemptAt,
                                                      std::optional<std::string> errorCode,
                                                      std::optional<std::string> errorMessage,
                                                      BatchAfterRetry batch) {
    auto work = database_->transaction([&, this](SqlConnection& c) {
        return markRetryOrFailed(c, id, nextAttemptAt, errorCode, errorMessage, batch);
    });
    co_return co_await std::move(work);
}

// Fails the row whatever attempts it has left and does not count one. From here it is sent again
// only after a requeue.
void OutboxRepository::markPermanentlyFailed(SqlConnection& connection, const std::string& id,
                                             const std::string& errorMessage) const {
    tables_.syncOutboxEntries().update(
        connection,
        SyncOutboxEntriesCompanion{.status = wire(SyncOutboxStatus::failed),
                                   .failedAt = now(),
                                   .lastErrorCode = std::string("VALIDATION_ERROR"),
                                   .lastErrorMessage = errorMessage,
                                   .batchId = std::nullopt},
        db::SyncOutboxEntriesTable::keyCondition(id));
}

QCoro::Task<void> OutboxRepository::markPermanentlyFailed(std::string id, std::string errorMessage) {
    auto work = database_->serializedWrite(
        [&, this](SqlConnection& c) { markPermanentlyFailed(c, id, errorMessage); });
    co_await std::move(work);
}

QCoro::Task<std::vector<bool>> OutboxRepository::settlePush(std::vector<PushOutcome> outcomes) {
    // The connection overloads are used so that all outcomes land in this one unit; the coroutine
    // overloads would each queue a write of their own.
    auto work = database_->serializedWrite([&, this](SqlConnection& c) {
        std::vector<bool> failed;
        failed.reserve(outcomes.size());
        for (const PushOutcome& outcome : outcomes) {
            switch (outcome.kind) {
                case PushOutcome::Kind::completed:
                    markCompleted(c, outcome.id);
                    failed.push_back(false);
                    break;
                case PushOutcome::Kind::failedForGood:
                    markPermanentlyFailed(c, outcome.id, outcome.errorMessage.value_or(std::string()));
                    failed.push_back(true);
                    break;
                case PushOutcome::Kind::retry:
                    // The only case whose result depends on the stored row: true when this attempt
                    // was the last, false when the row will be retried or no longer exists. The
                    // results keep the order of the outcomes, so entry i belongs to outcome i.
                    failed.push_back(markRetryOrFailed(c, outcome.id, outcome.nextAttemptAt,
                                                       outcome.errorCode, outcome.errorMessage,
                                                       outcome.batch));
                    break;
            }
        }
        return failed;
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::int64_t> OutboxRepository::recoverStaleLeases() {
    auto work = database_->serializedWrite([this](SqlConnection& c) {
        // The 300 second timeout is subtracted as 300,000,000 microseconds. At 12:10:00 a lease
        // from 12:04:59 is stale, while one from exactly 12:05:00 is not, because the comparison
        // is strict.
        const DateTime staleBefore = now().addMicroseconds(-std::chrono::microseconds(kLeaseTimeout).count());
        // A lease from before this process was taken by one that has ended (killed, crashed,
        // powered off): waiting out the timeout for it would hold the sale back until a later
        // start, perhaps the next day.
        db::Condition stale = db::lt(&SyncOutboxEntry::startedAt, staleBefore) ||
                              db::lt(&SyncOutboxEntry::startedAt, leasesTakenBefore_);
        // Neither the batch id nor the due time is touched. The returned rows are therefore due at
        // once and still marked as a batch, so the next claim repeats them together. No attempt is
        // counted either.
        return tables_.syncOutboxEntries().update(
            c, SyncOutboxEntriesCompanion{.status = wire(SyncOutboxStatus::pending)},
            db::eq(&SyncOutboxEntry::status, wire(SyncOutboxStatus::processing)) && std::move(stale));
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::optional<DateTime>> OutboxRepository::nextRetryDueAt() {
    auto work = database_->read([this](SqlConnection& c) -> std::optional<DateTime> {
        // Ascending order with a limit of one gives the minimum. The time may already have passed,
        // and rows of all tenants are considered.
        const std::vector<SyncOutboxEntry> earliest = tables_.syncOutboxEntries().select(
            c,
            db::eq(&SyncOutboxEntry::status, wire(SyncOutboxStatus::retryWait)) &&
                db::eq(&SyncOutboxEntry::aggregateType, std::string(kSale)),
            {db::asc(&SyncOutboxEntry::availableAt)}, 1);
        if (earliest.empty()) {
            return std::nullopt;
        }
        return earliest.front().availableAt;
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::set<std::string>> OutboxRepository::pendingSaleProductIds() {
    auto work = database_->read([this](SqlConnection& c) {
        std::set<std::string> ids;
        // Rows are handled one at a time as they are read. A payload of an unexpected shape adds
        // nothing, so one bad row cannot fail the scan, and the set drops products sold in several
        // sales.
        tables_.syncOutboxEntries().selectEach(
            c,
            db::eq(&SyncOutboxEntry::aggregateType, std::string(kSale)) &&
                !db::isIn(&SyncOutboxEntry::status, kDelivered),
            {}, std::nullopt, [&](SyncOutboxEntry&& row) {
                const std::optional<Json> payload = tryParseJson(row.payloadJson);
                if (!payload || !payload->is_object()) {
                    return;
                }
                const auto lines = payload->find("lines");
                if (lines == payload->end() || !lines->is_array()) {
                    return;
                }
                for (const Json& line : *lines) {
                    if (!line.is_object()) {
                        continue;
                    }
                    const auto productId = line.find("store_product_id");
                    if (productId == line.end() || productId->is_null()) {
                        continue;
                    }
                    std::string id = jsonValueText(*productId);
                    const auto first = id.find_first_not_of(" \t\r\n");
                    // Skips blank ids; substr with npos as its start would throw.
                    if (first == std::string::npos) {
                        continue;
                    }
                    // Trims both ends: in " p-7 " the first kept index is 1 and the last is 3, so
                    // three characters remain, "p-7".
                    ids.insert(id.substr(first, id.find_last_not_of(" \t\r\n") - first + 1));
                }
            });
        return ids;
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::vector<SyncOutboxItem>> OutboxRepository::failedItems(std::int64_t limit) {
    auto work = database_->read([&, this](SqlConnection& c) {
        std::vector<SyncOutboxItem> items;
        // Not limited to sales: rows of any aggregate type in the failed group are listed, up to
        // the limit.
        tables_.syncOutboxEntries().selectEach(
            c, db::isIn(&SyncOutboxEntry::status, kSyncOutboxFailedGroup),
            {db::desc(&SyncOutboxEntry::failedAt)}, limit,
            [&](SyncOutboxEntry&& row) { items.push_back(listedItem(row)); });
        return items;
    });
    co_return co_await std::move(work);
}

QCoro::Task<void> OutboxRepository::requeue(std::string id) {
    auto work = database_->serializedWrite([&, this](SqlConnection& c) {
        // The current status is not checked, so the caller must pass a row that is waiting for the
        // user; a completed one would be sent again. The batch id is untouched, so a row that ran
        // out of attempts inside a kept batch goes again with that batch.
        tables_.syncOutboxEntries().update(
            c,
            SyncOutboxEntriesCompanion{.status = wire(SyncOutboxStatus::pending),
                                       .attemptCount = std::int64_t{0},
                                       .availableAt = now()},
            db::SyncOutboxEntriesTable::keyCondition(id));
    });
    co_await std::move(work);
}

// Each row is requeued in its own write, so an error part way leaves the earlier ones requeued.
// Requeued rows leave the failed group, which lets a further call reach rows beyond the first 500.
// The result counts the rows read.
QCoro::Task<std::int64_t> OutboxRepository::requeueAllFailed() {
    auto reading = failedItems(kRequeueAllLimit);
    const std::vector<SyncOutboxItem> failed = co_await std::move(reading);
    for (const SyncOutboxItem& item : failed) {
        auto requeueing = requeue(item.id);
        co_await std::move(requeueing);
    }
    co_return static_cast<std::int64_t>(failed.size());
}

QCoro::Task<std::vector<SyncOutboxDomainCount>> OutboxRepository::countsByDomain() {
    auto work = database_->read([](SqlConnection& c) {
        std::vector<SyncOutboxDomainCount> counts;
        // The four placeholders must match the number of statuses bound below; an unbound one
        // would be NULL and match nothing. A type without such rows has no group and is absent
        // from the result.
        SqlStatement statement = c.prepare(
            "SELECT aggregate_type, count(id) FROM sync_outbox_entries WHERE status IN (?, ?, ?, ?) "
            "GROUP BY aggregate_type");
        int index = 0;
        for (std::string_view status : db::kOutboxPendingStatuses) {
            // SQL parameters are numbered from 1, hence the increment before use, while the result
            // columns below are numbered from 0.
            statement.bindText(++index, status);
        }
        while (statement.step()) {
            counts.push_back({statement.columnText(0), statement.isNull(1) ? 0 : statement.columnInt64(1)});
        }
        return counts;
    });
    co_return co_await std::move(work);
}

QCoro::Task<std::vector<SyncOutboxItem>> OutboxRepository::pendingItemsByDomain(std::string aggregateType) {
    auto work = database_->read([&, this](SqlConnection& c) {
        std::vector<SyncOutboxItem> items;
        // Uses the same statuses as countsByDomain, but stops at the list limit, so a domain's
        // count can be larger than the list shown for it.
        tables_.syncOutboxEntries().selectEach(
            c,
            db::eq(&SyncOutboxEntry::aggregateType, aggregateType) &&
                db::isIn(&SyncOutboxEntry::status, db::kOutboxPendingStatuses),
            {db::asc(&SyncOutboxEntry::createdAt)}, kPendingListLimit,
            [&](SyncOutboxEntry&& row) { items.push_back(listedItem(row)); });
        return items;
    });
    co_return co_await std::move(work);
}

}  // namespace nelvo
