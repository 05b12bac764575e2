#pragma once

#include "database/schema/table.h"

#include <array>
#include <string_view>

namespace nelvo::db {

// The document command outbox: one row per change made to a document on this device, pushed to the
// service one at a time. Rows are never deleted; "acked" and "rejected" are final.
template <template <class> class F>
struct DocumentCommandOutboxColumns {
    static constexpr std::string_view getter = "documentCommandOutboxEntries";
    static constexpr std::string_view primaryKey = "id";
    static constexpr auto storedSecondsRounding = StoredSecondsRounding::towardMinusInfinity;

    F<std::string> id{};
    F<std::string> aggregateType{};
    F<std::string> aggregateLocalId{};
    F<std::optional<std::string>> aggregateServerId{};
    F<std::string> commandType{};
    F<std::string> idempotencyKey{};
    F<std::int64_t> expectedVersionNo{};
    F<std::string> payloadJson{};
    F<std::string> status{};
    F<std::int64_t> retries{};
    F<std::optional<std::string>> errorMessage{};
    F<std::optional<DateTime>> lastAttemptAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = DocumentCommandOutboxColumns;
        return std::tuple{
            column("id", &S::id),
            column("aggregate_type", &S::aggregateType),
            column("aggregate_local_id", &S::aggregateLocalId),
            column("aggregate_server_id", &S::aggregateServerId),
            column("command_type", &S::commandType),
            column("idempotency_key", &S::idempotencyKey),
            column("expected_version_no", &S::expectedVersionNo, 0),
            column("payload_json", &S::payloadJson),
            column("status", &S::status, "queued"),
            column("retries", &S::retries, 0),
            column("error_message", &S::errorMessage),
            column("last_attempt_at", &S::lastAttemptAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const DocumentCommandOutboxColumns&) const = default;
};

using DocumentCommandOutboxEntry = DocumentCommandOutboxColumns<RowField>;
using DocumentCommandOutboxEntriesCompanion = DocumentCommandOutboxColumns<CompanionField>;
using DocumentCommandOutboxEntriesTable = Table<DocumentCommandOutboxEntry>;
extern template class Table<DocumentCommandOutboxEntry>;

// The states of an outbox row: "queued" when a change is staged, "sending" while the push loop
// holds it, then "acked" or "rejected" (final) or "retry" (taken again by the next loop).
inline constexpr std::string_view kDocumentCommandQueued = "queued";
inline constexpr std::string_view kDocumentCommandSending = "sending";
inline constexpr std::string_view kDocumentCommandRetry = "retry";
inline constexpr std::string_view kDocumentCommandAcked = "acked";
inline constexpr std::string_view kDocumentCommandRejected = "rejected";
// Work still to be delivered, and work the service refused.
inline constexpr std::array<std::string_view, 3> kDocumentCommandPendingStatuses = {
    kDocumentCommandQueued, kDocumentCommandRetry, kDocumentCommandSending};
inline constexpr std::array<std::string_view, 1> kDocumentCommandFailedStatuses = {kDocumentCommandRejected};

// The commands a user action queues, by the type name the service knows them under.
inline constexpr std::string_view kCreateQuotationCommand = "create_quotation";
inline constexpr std::string_view kCreateProformaCommand = "create_proforma";
inline constexpr std::string_view kCreateInvoiceCommand = "create_invoice";
inline constexpr std::string_view kCreateDeliveryNoteCommand = "create_delivery_note";
inline constexpr std::string_view kCreateDocumentCommand = "create_document";
inline constexpr std::string_view kUpdateQuotationCommand = "update_quotation";
inline constexpr std::string_view kUpdateDocumentCommand = "update_document";
inline constexpr std::string_view kAcceptQuotationCommand = "accept_quotation";
inline constexpr std::string_view kConfirmProformaCommand = "confirm_proforma";
inline constexpr std::string_view kPostInvoiceCommand = "post_invoice";
inline constexpr std::string_view kDispatchDeliveryCommand = "dispatch_delivery";
inline constexpr std::string_view kPartialDispatchDeliveryCommand = "partial_dispatch_delivery";
inline constexpr std::string_view kTransitionDocumentCommand = "transition_document";
inline constexpr std::string_view kConvertToInvoiceCommand = "convert_to_invoice";
inline constexpr std::string_view kConvertDocumentCommand = "convert_document";
inline constexpr std::string_view kPostReceiptCommand = "post_receipt";
inline constexpr std::string_view kLogPrintCommand = "log_print";
inline constexpr std::array<std::string_view, 17> kDocumentCommandTypes = {
    kCreateQuotationCommand,    kCreateProformaCommand,   kCreateInvoiceCommand,
    kCreateDeliveryNoteCommand, kCreateDocumentCommand,   kUpdateQuotationCommand,
    kUpdateDocumentCommand,     kAcceptQuotationCommand,  kConfirmProformaCommand,
    kPostInvoiceCommand,        kDispatchDeliveryCommand, kPartialDispatchDeliveryCommand,
    kTransitionDocumentCommand, kConvertToInvoiceCommand, kConvertDocumentCommand,
    kPostReceiptCommand,        kLogPrintCommand};

}  // namespace nelvo::db
