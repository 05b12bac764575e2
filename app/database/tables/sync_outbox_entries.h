/*
 * Defines the outbox row and the status groups used to count its work. The two groups share no
 * value, so a row is never both pending and failed. The row template produces the full row and the
 * companion from one member list, and columns() maps them to SQL names and defaults. The table
 * itself is created from a separate list in sync_tables.cpp, so a column change has to be made in
 * both places.
 */
#pragma once

#include "database/schema/table.h"

#include <array>
#include <string_view>

namespace nelvo::db {

// Status values of work still to be delivered.
inline constexpr std::array<std::string_view, 4> kOutboxPendingStatuses = {"pending", "scheduled",
                                                                           "processing", "retry_wait"};
// Status values the failed-work count includes.
inline constexpr std::array<std::string_view, 2> kOutboxFailedStatuses = {"failed", "blocked"};

// The sales outbox: one row per sale that must still reach the service. Rows are never deleted;
// they end in a final status. Rows carried over from the retired queue table have no business id
// until a claim fills it in.
template <template <class> class F>
struct SyncOutboxColumns {
    static constexpr std::string_view getter = "syncOutboxEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::optional<std::string>> businessId{};
    F<std::optional<std::string>> branchId{};
    F<std::optional<std::string>> deviceId{};
    F<std::string> aggregateType{};
    F<std::string> aggregateId{};
    F<std::string> eventType{};
    F<std::string> operation{};
    F<std::string> payloadJson{};
    // Optional members match the columns that sync_tables.cpp declares nullable; the others are
    // NOT NULL there.
    F<std::optional<std::string>> payloadHash{};
    F<std::int64_t> priority{};
    // Plain text, so the database accepts any spelling; a status outside both lists above belongs
    // to neither group.
    F<std::string> status{};
    // Starts at 0 by column default, against a default of 8 for maxAttempts. The limit is stored
    // in each row, so changing the default leaves existing rows as they are.
    F<std::int64_t> attemptCount{};
    F<std::int64_t> maxAttempts{};
    F<DateTime> createdAt{};
    F<DateTime> availableAt{};
    F<std::optional<DateTime>> startedAt{};
    F<std::optional<DateTime>> completedAt{};
    F<std::optional<DateTime>> failedAt{};
    F<std::optional<std::string>> lastErrorCode{};
    F<std::optional<std::string>> lastErrorMessage{};
    // Required and without a default, so whoever inserts a row must supply it.
    F<std::string> idempotencyKey{};
    F<std::optional<std::string>> correlationId{};
    F<std::optional<std::string>> batchId{};
    F<std::int64_t> localVersion{};
    F<std::optional<std::int64_t>> serverVersion{};
    F<std::string> metadataJson{};

    // Names and defaults here must agree with outboxTable(). For example, priority defaults to 2
    // and local_version to 1 in both, so a row gets the same values whichever side fills them in.
    static constexpr auto columns() {
        using S = SyncOutboxColumns;
        return std::tuple{
            column("id", &S::id),
            column("business_id", &S::businessId),
            column("branch_id", &S::branchId),
            column("device_id", &S::deviceId),
            column("aggregate_type", &S::aggregateType),
            column("aggregate_id", &S::aggregateId),
            column("event_type", &S::eventType),
            column("operation", &S::operation),
            column("payload_json", &S::payloadJson),
            column("payload_hash", &S::payloadHash),
            column("priority", &S::priority, 2),
            column("status", &S::status, "pending"),
            column("attempt_count", &S::attemptCount, 0),
            column("max_attempts", &S::maxAttempts, 8),
            column("created_at", &S::createdAt),
            column("available_at", &S::availableAt),
            column("started_at", &S::startedAt),
            column("completed_at", &S::completedAt),
            column("failed_at", &S::failedAt),
            column("last_error_code", &S::lastErrorCode),
            column("last_error_message", &S::lastErrorMessage),
            column("idempotency_key", &S::idempotencyKey),
            column("correlation_id", &S::correlationId),
            column("batch_id", &S::batchId),
            column("local_version", &S::localVersion, 1),
            column("server_version", &S::serverVersion),
            column("metadata_json", &S::metadataJson, "{}"),
        };
    }
    // Covers the attempt counters and times too, so the same sale before and after a status change
    // compares as different.
    bool operator==(const SyncOutboxColumns&) const = default;
};

using SyncOutboxEntry = SyncOutboxColumns<RowField>;
using SyncOutboxEntriesCompanion = SyncOutboxColumns<CompanionField>;
using SyncOutboxEntriesTable = Table<SyncOutboxEntry>;
extern template class Table<SyncOutboxEntry>;

}  // namespace nelvo::db
