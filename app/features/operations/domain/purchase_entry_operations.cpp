/*
 * Builds the receive and return requests of a purchase entry from the quantities typed for its
 * lines, along with texts shown around them. Quantity texts belong to the entry's lines by
 * position, and both builders and entryLinesLackIds read them through typedQuantity, so they agree
 * on which lines count. The builders copy line ids without looking at them; whether one is missing
 * is left to entryLinesLackIds.
 */
#include "features/operations/domain/purchase_entry_operations.h"

#include "features/operations/domain/purchase_editor_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nelvo {
namespace {

// A note of nothing but whitespace goes out as null, not as an empty string.
Json noteOrNull(const std::string& note) {
    const QString text = QString::fromStdString(note).trimmed();
    return text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
}

// The list of texts may be shorter than the entry's lines: a line past its end counts as 0, and so
// does text that is no number.
double typedQuantity(const std::vector<std::string>& texts, std::size_t index) {
    return index < texts.size() ? parseDecimalText(texts[index]).value_or(0) : 0;
}

}  // namespace

double openLineQuantity(const PurchaseLineRecord& line) {
    // Ordered 10 with 12 received would leave -2, which is held at 0.
    return std::max(0.0, line.orderedQuantity - line.receivedQuantity);
}

std::string plainQuantityText(double quantity) {
    if (!std::isfinite(quantity)) {
        return "0.0";
    }
    char buffer[64];
    // to_chars writes the shortest text that reads back as the same double, whatever the locale.
    // It adds no terminating null, so the string is built up to the returned end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, quantity);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
    // 5 comes out as "5" and gets its ".0" here. Text with an exponent is left alone, since a
    // fraction after the exponent would spoil the number.
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    }
    return text;
}

bool entryLinesLackIds(const PurchaseEntryRecord& entry, const std::vector<std::string>& quantityTexts) {
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        // A missing id matters only on a line with a quantity, because the others are left out of
        // the request.
        if (typedQuantity(quantityTexts, i) > 0 &&
            QString::fromStdString(entry.lines[i].id).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

std::optional<Json> receiveEntryBody(const PurchaseEntryRecord& entry,
                                     const std::vector<std::string>& quantityTexts, const std::string& note) {
    Json lines = Json::array();
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        const PurchaseLineRecord& line = entry.lines[i];
        const double quantity = typedQuantity(quantityTexts, i);
        // Skipping a line does not shift the pairing, because i counts the entry's lines: the
        // texts "" and "2" give one request line, for the second entry line with quantity 2.
        if (!(quantity > 0)) {
            continue;
        }
        Json object = Json::object();
        object["purchase_entry_line_id"] = line.id;
        object["unit_code"] = line.unitCode;
        object["quantity"] = quantity;
        object["unit_cost"] = line.unitCost;
        lines.push_back(std::move(object));
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    Json body = Json::object();
    body["note"] = noteOrNull(note);
    body["lines"] = std::move(lines);
    return body;
}

std::optional<Json> purchaseReturnBody(const PurchaseEntryRecord& entry,
                                       const std::vector<std::string>& quantityTexts, const std::string& note,
                                       const std::string& storeId) {
    Json lines = Json::array();
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        const PurchaseLineRecord& line = entry.lines[i];
        const double quantity = typedQuantity(quantityTexts, i);
        if (!(quantity > 0)) {
            continue;
        }
        // Unlike a receipt, a return names the product beside the entry line, and the body below
        // also carries the store, branch, supplier and entry.
        Json object = Json::object();
        object["purchase_entry_line_id"] = line.id;
        object["store_product_id"] = line.storeProductId;
        object["unit_code"] = line.unitCode;
        object["quantity"] = quantity;
        object["unit_cost"] = line.unitCost;
        lines.push_back(std::move(object));
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    Json body = Json::object();
    body["store_id"] = storeId;
    body["branch_id"] = entry.branchId;
    body["supplier_id"] = entry.supplierId ? Json(*entry.supplierId) : Json(nullptr);
    body["purchase_entry_id"] = entry.id;
    body["note"] = noteOrNull(note);
    body["lines"] = std::move(lines);
    return body;
}

QString operationSheetErrorMessage(const NelvoApiException& error, const QString& validationText,
                                   const QString& fallbackText) {
    // A field with an empty message list is passed over, so the first message that exists wins, in
    // the order errors() is walked.
    for (const auto& [field, messages] : error.errors()) {
        if (!messages.isEmpty()) {
            return messages.front();
        }
    }
    if (error.code() && *error.code() == QStringLiteral("VALIDATION_FAILED")) {
        return validationText;
    }
    return error.message().isEmpty() ? fallbackText : error.message();
}

std::optional<ExchangeRateAudit> exchangeRateAudit(const PurchaseEntryRecord& entry) {
    // The codes are compared exactly as stored, with no trimming or change of case. A missing or
    // empty one gives no audit, the same as two equal ones.
    if (!entry.currencyCode || !entry.baseCurrencyCode || entry.currencyCode->empty() ||
        entry.baseCurrencyCode->empty() || *entry.currencyCode == *entry.baseCurrencyCode) {
        return std::nullopt;
    }
    ExchangeRateAudit audit;
    audit.currencyCode = *entry.currencyCode;
    audit.baseCurrencyCode = *entry.baseCurrencyCode;
    // A missing rate stays visible as "-", while a missing base total below becomes 0.
    audit.rateText = entry.exchangeRate ? exchangeRateFieldText(*entry.exchangeRate) : std::string("-");
    audit.baseGrandTotal = entry.baseCurrencyGrandTotal.value_or(0);
    return audit;
}

}  // namespace nelvo
