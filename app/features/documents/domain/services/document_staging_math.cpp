/*
 * Reads loosely typed payload values and does the money arithmetic for staged documents.
 * stagedLine computes one line in unrounded doubles and stores hundredths beside them;
 * stagedTotals adds up the doubles, and withStagedTotals rounds those sums into the metadata.
 * Rounding therefore comes last and does not feed back into later sums. The functions work on
 * their arguments and keep no changing state; new line ids come from the generator passed in.
 */
#include "features/documents/domain/services/document_staging_math.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/money/rounding.h"
#include "core/text/unicode_trim.h"

#include <QString>

#include <algorithm>

namespace nelvo {

namespace {

// Despite the name, this upper-cases by Unicode rules after decoding UTF-8, so "é" becomes "É".
std::string upperAscii(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper().toStdString();
}

// A missing member reads as one shared JSON null, which spares callers a pointer check. Otherwise
// the reference points into the object and is valid as long as that is.
const Json& member(const Json& object, std::string_view key) {
    static const Json none;
    const Json* found = findJsonMember(object, key);
    return found != nullptr ? *found : none;
}

}  // namespace

std::optional<std::string> stagedText(const Json& object, std::string_view key) {
    return json_api::optionalText(object, key);
}

double stagedNumber(const Json& value) {
    return json_api::real(value);
}

double stagedNumber(const Json& object, std::string_view key) {
    return json_api::realOrZero(object, key);
}

// Missing, empty and unparsable text all give nothing, so a caller cannot tell them apart;
// stageCreate then falls back to the current time for the document date.
std::optional<DateTime> stagedDate(const Json& object, std::string_view key) {
    const std::optional<std::string> text = stagedText(object, key);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return DateTime::tryParse(*text);
}

Json stagedMap(const Json& object, std::string_view key) {
    return json_api::objectMember(object, key);
}

// Strict about the type: the text "true" or the number 1 does not count, and the tax is then added
// on top.
bool documentLineTaxInclusive(const Json& lineMetadata) {
    if (!lineMetadata.is_object()) {
        return false;
    }
    const auto found = lineMetadata.find("tax_inclusive");
    return found != lineMetadata.end() && found->is_boolean() && found->get<bool>();
}

double stagedMinorFactor(std::int64_t exponent) {
    double factor = 1.0;
    for (std::int64_t i = 0; i < exponent; ++i) {
        factor *= 10.0;
    }
    return factor;
}

// 0.125 gives 12.5 and so 13; -0.125 gives -13.
std::int64_t stagedMinor(double major) {
    return roundHalfAwayFromZero(major * stagedMinorFactor(2));
}

// With a gross of 200 and a value of 10, "percentage" takes 20 and any other type, or none, takes
// 10. The match is exact, case included.
double stagedDiscount(double gross, const std::optional<std::string>& discountType, double discountValue) {
    return discountType == "percentage" ? gross * discountValue / 100.0 : discountValue;
}

DocumentLineRecord stagedLine(const Json& payload, std::size_t index,
                              const std::function<std::string()>& newId) {
    DocumentLineRecord line;
    line.quantity = stagedNumber(payload, "quantity");
    Json meta = stagedMap(payload, "metadata");
    // A minor price in the metadata takes precedence over "unit_price" and is kept as sent. It is
    // scaled by its own exponent, 2 if none is given: 1500 with exponent 3 is a price of 1.5.
    const std::optional<std::int64_t> givenUnitMinor = json_api::integer(member(meta, "unit_price_minor"));
    const std::int64_t exponent = json_api::integer(member(meta, "unit_price_exponent")).value_or(2);
    line.unitPrice = givenUnitMinor ? double(*givenUnitMinor) / stagedMinorFactor(exponent)
                                    : stagedNumber(payload, "unit_price");
    line.discountType = stagedText(payload, "discount_type");
    line.discountValue = stagedNumber(payload, "discount_value");
    line.taxRate = stagedNumber(payload, "tax_rate");

    const double gross = line.quantity * line.unitPrice;
    const double discount = stagedDiscount(gross, line.discountType, line.discountValue);
    // The floor applies to the net alone. A gross of 50 with a discount of 60 nets 0, yet the line
    // still records a discount of 60, so the total is not always gross minus discount plus tax.
    const double net = std::max(0.0, gross - discount);
    // An included tax is the part of the net its rate accounts for; any other is added on top.
    const bool inclusive = documentLineTaxInclusive(meta);
    // For a net of 120 at 20 percent, the included tax is 120 * 20 / 120 = 20 and the line total
    // stays 120; added on top, the tax is 24 and the total 144.
    const double tax = inclusive ? net * line.taxRate / (100.0 + line.taxRate) : net * line.taxRate / 100.0;
    const double lineTotal = inclusive ? net : net + tax;

    line.unitPriceMinor = givenUnitMinor.value_or(stagedMinor(line.unitPrice));
    line.lineSubtotalMinor = stagedMinor(gross);
    line.discountTotalMinor = stagedMinor(discount);
    line.taxTotalMinor = stagedMinor(tax);
    line.lineTotalMinor = stagedMinor(lineTotal);
    // The metadata repeats the amounts just computed, overwriting any the payload sent under these
    // keys. Other keys, such as "tax_inclusive", stay, so the next edit can read them again.
    meta["unit_price_minor"] = line.unitPriceMinor;
    meta["unit_price_exponent"] = exponent;
    meta["line_subtotal_minor"] = line.lineSubtotalMinor;
    meta["discount_total_minor"] = line.discountTotalMinor;
    meta["tax_total_minor"] = line.taxTotalMinor;
    meta["line_total_minor"] = line.lineTotalMinor;

    const std::optional<std::string> id = stagedText(payload, "id");
    // A line that brings its id keeps it through an edit; the generator is called just for lines
    // without one.
    line.id = id ? *id : newId();
    // The position follows the order of the list and is not read from the payload, so moving or
    // removing entries renumbers the lines.
    line.position = std::int64_t(index) + 1;
    line.storeProductId = stagedText(payload, "store_product_id");
    line.storeProductVariantId = stagedText(payload, "store_product_variant_id");
    line.taxProfileId = stagedText(payload, "tax_profile_id");
    line.sku = stagedText(payload, "sku");
    line.barcode = stagedText(payload, "barcode");
    line.description = stagedText(payload, "description").value_or(std::string());
    line.unitCode = stagedText(payload, "unit_code");
    line.note = stagedText(payload, "note");
    line.deliveredQuantity = stagedNumber(payload, "delivered_quantity");
    line.discountTotal = discount;
    line.taxTotal = tax;
    line.lineSubtotal = gross;
    line.lineTotal = lineTotal;
    line.currencyExponent = exponent;
    line.metadata = std::move(meta);
    return line;
}

std::vector<DocumentLineRecord> stagedLines(const Json& value, const std::function<std::string()>& newId) {
    std::vector<DocumentLineRecord> lines;
    if (!value.is_array()) {
        return lines;
    }
    lines.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An entry that is no object still takes its place in the numbering and becomes a line of
        // zero amounts with a new id.
        lines.push_back(stagedLine(json_api::objectOrEmpty(value[i]), i, newId));
    }
    return lines;
}

StagedTotals stagedTotals(const std::vector<DocumentLineRecord>& lines) {
    StagedTotals totals;
    for (const DocumentLineRecord& line : lines) {
        totals.subtotal += line.lineSubtotal;
        totals.discountTotal += line.discountTotal;
        totals.taxTotal += line.taxTotal;
        totals.total += line.lineTotal;
    }
    return totals;
}

Json withStagedTotals(Json metadata, const StagedTotals& totals, double amountPaid, double remaining) {
    if (!metadata.is_object()) {
        metadata = Json::object();
    }
    // Built afresh and set whole, so nothing of an earlier "totals_minor" survives.
    Json minor = Json::object();
    minor["currency_exponent"] = 2;
    minor["subtotal_minor"] = stagedMinor(totals.subtotal);
    minor["discount_total_minor"] = stagedMinor(totals.discountTotal);
    minor["tax_total_minor"] = stagedMinor(totals.taxTotal);
    minor["total_minor"] = stagedMinor(totals.total);
    minor["amount_paid_minor"] = stagedMinor(amountPaid);
    minor["remaining_balance_minor"] = stagedMinor(remaining);
    metadata["totals_minor"] = std::move(minor);
    return metadata;
}

Json markedPendingSync(Json metadata) {
    if (!metadata.is_object()) {
        metadata = Json::object();
    }
    metadata["local_only"] = true;
    metadata["pending_sync"] = true;
    // A new change is sent again: the refusal of the one before no longer describes it.
    metadata.erase("sync_error");
    return metadata;
}

// The order of the tests matters. A receipt is settled before any amount is looked at, and a zero
// remainder means "paid" for invoices alone, so another type with a total of 0 and nothing paid is
// "unpaid". An invoice with 30 paid and 70 left is "partially_paid".
std::string stagedPaymentStatus(std::string_view documentType, double amountPaid, double remaining) {
    if (documentType == "receipt") {
        return "paid";
    }
    if (documentType == "invoice" && remaining <= 0.0) {
        return "paid";
    }
    return amountPaid > 0.0 ? "partially_paid" : "unpaid";
}

// Type "invoice" with the id "3f2a-91bc-7d10" and no prefix gives "LOCAL-INVOICE-3F2A91BC"; a
// prefix of " shop " would put SHOP in place of INVOICE. A prefix of spaces alone counts as none.
std::string stagedLocalNumber(std::string_view documentType, std::string_view localId,
                              const std::optional<std::string>& prefix) {
    const std::string_view trimmedPrefix = prefix ? trimUnicodeWhitespace(*prefix) : std::string_view();
    std::string compactId;
    for (const char c : localId) {
        if (c != '-') {
            compactId.push_back(c);
        }
        // Tested after each character, so the loop ends at eight kept ones; a shorter id is used
        // whole.
        if (compactId.size() == 8) {
            break;
        }
    }
    return "LOCAL-" + upperAscii(trimmedPrefix.empty() ? documentType : trimmedPrefix) + "-" +
           upperAscii(compactId);
}

}  // namespace nelvo
