#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/document_line_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The readers and arithmetic every staged change of a document shares. Amounts are major-unit
// doubles; their minor forms are hundredths whatever the currency, as the document tables hold.

// Text of a value: null gives nothing, anything else its text form.
std::optional<std::string> stagedText(const Json& object, std::string_view key);
// A number as a double, else the value's text parsed as a decimal number; 0 when that fails.
double stagedNumber(const Json& value);
double stagedNumber(const Json& object, std::string_view key);
// The value's text, when not empty, as an ISO-8601 date or date-time (no zone: local time).
std::optional<DateTime> stagedDate(const Json& object, std::string_view key);
// A member that is an object, else an empty object.
Json stagedMap(const Json& object, std::string_view key);

// Whether a line's metadata says its tax is held in its prices ("tax_inclusive" is the JSON value
// true) rather than added on top of them.
bool documentLineTaxInclusive(const Json& lineMetadata);

// 10 to the exponent, 1 for an exponent of 0 or below.
double stagedMinorFactor(std::int64_t exponent);
// The amount in hundredths, halves away from zero.
std::int64_t stagedMinor(double major);

struct StagedTotals {
    double subtotal = 0.0;
    double discountTotal = 0.0;
    double taxTotal = 0.0;
    double total = 0.0;
};

// A "percentage" discount is that share of the gross; any other type takes the value itself. The
// discount is not limited to the gross.
double stagedDiscount(double gross, const std::optional<std::string>& discountType, double discountValue);
// One line of the editor's payload; `index` counts from 0 and gives the position index + 1.
DocumentLineRecord stagedLine(const Json& payload, std::size_t index,
                              const std::function<std::string()>& newId);
// One line per entry of a list (an entry that is no object counts as an empty one); anything else
// gives no lines.
std::vector<DocumentLineRecord> stagedLines(const Json& value, const std::function<std::string()>& newId);
// The sums of the lines' doubles, in order.
StagedTotals stagedTotals(const std::vector<DocumentLineRecord>& lines);
// The metadata with "totals_minor" set from the totals, what was paid and what remains.
Json withStagedTotals(Json metadata, const StagedTotals& totals, double amountPaid, double remaining);
// The metadata with "local_only" and "pending_sync" set, which every staged change carries.
Json markedPendingSync(Json metadata);
// "receipt" is paid; an invoice with nothing left is paid; anything paid in part is "partially_paid".
std::string stagedPaymentStatus(std::string_view documentType, double amountPaid, double remaining);
// "LOCAL-", the prefix trimmed and upper-cased (else the type upper-cased), "-" and the first eight
// characters of the local id without dashes, upper-cased.
std::string stagedLocalNumber(std::string_view documentType, std::string_view localId,
                              const std::optional<std::string>& prefix);

}  // namespace nelvo
