/*
 * Converts a stock row's thresholds and a product's prices into editable texts, reads the typed
 * texts back, and builds the JSON for saving them. Thresholds stay doubles, while prices are held
 * as integer minor units until the request body is made. Blank text and refused text are kept
 * apart throughout: a blank becomes zero or no value depending on the field, and one refused text
 * stops the whole draft.
 */
#include "features/operations/domain/inventory_stock_edit_drafts.h"

#include "core/format/typed_number.h"

#include "core/money/money_minor.h"
#include "core/text/numeric_text.h"
#include "core/text/shortest_real_text.h"
#include "core/text/unicode_trim.h"
#include "features/products/products.h"

namespace nelvo {
namespace {

std::string realText(double value) {
    return shortestRealText(value).toStdString();
}

std::string optionalRealText(const std::optional<double>& value) {
    return value ? realText(*value) : std::string();
}

}  // namespace

EditedStockNumber readEditedStockNumber(std::string_view text) {
    const std::string_view trimmed = trimUnicodeWhitespace(text);
    if (trimmed.empty()) {
        return {};
    }
    const std::optional<double> value = parseFiniteNumericText(trimmed);
    // A parsed "-0" passes this test, because negative zero is not below 0; the return below then
    // turns it into plain 0.
    if (!value || *value < 0) {
        return {std::nullopt, true};
    }
    // "-0" is 0, not a negative zero on the wire.
    return {*value == 0 ? 0.0 : *value, false};
}

// The order here must match the indexes read in inventoryThresholdDraft, since nothing but
// position ties a text to its level.
InventoryThresholdTexts inventoryThresholdTexts(const InventoryStockRecord& row) {
    return {realText(row.reorderLevel), realText(row.minimumLevel), optionalRealText(row.preferredLevel),
            realText(row.reorderQuantity), optionalRealText(row.maximumLevel)};
}

// For example, the texts "5", "", "", "2.5", "" give reorder level 5, minimum 0, no preferred
// level, reorder quantity 2.5 and no maximum.
std::optional<InventoryThresholdDraft> inventoryThresholdDraft(const InventoryThresholdTexts& texts) {
    std::array<EditedStockNumber, 5> read;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        read[i] = readEditedStockNumber(texts[i]);
        if (read[i].refused) {
            return std::nullopt;
        }
    }
    InventoryThresholdDraft draft;
    draft.reorderLevel = read[0].value.value_or(0);
    draft.minimumLevel = read[1].value.value_or(0);
    draft.preferredLevel = read[2].value;
    draft.reorderQuantity = read[3].value.value_or(0);
    draft.maximumLevel = read[4].value;
    return draft;
}

Json inventoryThresholdBody(const InventoryThresholdDraft& draft) {
    const auto numberOrNull = [](const std::optional<double>& value) {
        return value ? Json(*value) : Json();
    };
    Json body = Json::object();
    body["reorder_level"] = draft.reorderLevel;
    body["minimum_level"] = draft.minimumLevel;
    body["preferred_level"] = numberOrNull(draft.preferredLevel);
    body["reorder_quantity"] = draft.reorderQuantity;
    body["maximum_level"] = numberOrNull(draft.maximumLevel);
    return body;
}

std::array<std::string, 2> inventoryPriceTexts(const PosProduct& product) {
    return {MoneyMinor(product.priceMinor, 2).toDecimalString(),
            product.compareAtPriceMinor ? MoneyMinor(*product.compareAtPriceMinor, 2).toDecimalString()
                                        : std::string()};
}

EditedStockAmount readEditedStockAmount(std::string_view text) {
    // Blank text is caught before parsing, so that it means no amount instead of being refused as
    // unreadable.
    if (trimUnicodeWhitespace(text).empty()) {
        return {};
    }
    const std::optional<MoneyMinor> amount =
        readPlainMoney(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (!amount || amount->amountMinor() < 0) {
        return {std::nullopt, true};
    }
    return {amount->amountMinor(), false};
}

std::optional<InventoryPriceDraft> inventoryPriceDraft(std::string_view priceText,
                                                       std::string_view compareAtText) {
    const EditedStockAmount price = readEditedStockAmount(priceText);
    const EditedStockAmount compareAt = readEditedStockAmount(compareAtText);
    if (price.refused || compareAt.refused) {
        return std::nullopt;
    }
    // A blank price and a blank compare-at part ways here: the first is saved as 0, the second
    // stays absent.
    return InventoryPriceDraft{price.minor.value_or(0), compareAt.minor};
}

Json inventoryPriceProductBody(const PosProduct& product, const InventoryPriceDraft& draft) {
    // Starting from the product's snapshot carries its other fields into the update; the two price
    // keys are then overwritten, 1250 minor units becoming 12.5.
    Json body = buildProductUpsertPayloadFromSnapshot(product);
    body["price"] = MoneyMinor(draft.priceMinor, 2).toDouble();
    body["compare_at_price"] =
        draft.compareAtPriceMinor ? Json(MoneyMinor(*draft.compareAtPriceMinor, 2).toDouble()) : Json();
    return body;
}

}  // namespace nelvo
