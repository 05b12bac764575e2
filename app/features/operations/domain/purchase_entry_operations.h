#pragma once

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json.h"
#include "features/operations/domain/purchase_records.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What is still to arrive of a line: ordered less received, never below zero.
double openLineQuantity(const PurchaseLineRecord& line);
// A quantity as a field or a label writes it: plain decimals that always have a fraction (5 is
// "5.0", 0.25 stays "0.25").
std::string plainQuantityText(double quantity);

// The body of POST "/purchase-entries/{id}/receive": one line per quantity above zero, in line
// order; none when no quantity is above zero. `quantityTexts` go with the entry's lines.
std::optional<Json> receiveEntryBody(const PurchaseEntryRecord& entry,
                                     const std::vector<std::string>& quantityTexts, const std::string& note);
// True when a line the user gave a quantity has no id: the service books receipts and returns
// against its own line ids, so such a request would move no stock.
bool entryLinesLackIds(const PurchaseEntryRecord& entry, const std::vector<std::string>& quantityTexts);
// The body of POST "/purchase-returns", built the same way.
std::optional<Json> purchaseReturnBody(const PurchaseEntryRecord& entry,
                                       const std::vector<std::string>& quantityTexts, const std::string& note,
                                       const std::string& storeId);

// The sentence a receive or return sheet shows for a refused request: the first field message,
// else `validationText` for "VALIDATION_FAILED", else the service's message, else `fallbackText`.
QString operationSheetErrorMessage(const NelvoApiException& error, const QString& validationText,
                                   const QString& fallbackText);

// The parts of the entry's audit line (currency, base currency, rate with six decimals or "-"),
// shown only when the entry was bought in another currency than its base one.
struct ExchangeRateAudit {
    std::string currencyCode;
    std::string baseCurrencyCode;
    std::string rateText;
    double baseGrandTotal = 0;
};
std::optional<ExchangeRateAudit> exchangeRateAudit(const PurchaseEntryRecord& entry);

}  // namespace nelvo
