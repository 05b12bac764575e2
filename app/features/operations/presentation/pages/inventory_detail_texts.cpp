/*
 * Turns one stock row, one movement or the insights answer into the strings the inventory detail
 * shows; it builds no widgets and keeps no state. Labels come from the localizations passed in,
 * and numbers, money and dates from the FormatContext, so the same input gives other texts under
 * another language or format. Optional texts go through one trimming helper first, which lets the
 * line builders treat absent, empty and blank-only values alike. Insight values are the exception:
 * they are shown as received, without the format context.
 */
#include "features/operations/presentation/pages/inventory_detail_texts.h"

#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/text/shortest_real_text.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// Absent and blank-only text both come back empty, so callers need a single isEmpty() test; " A1 "
// comes back as "A1".
QString given(const std::optional<std::string>& text) {
    return text ? qtext(*text).trimmed() : QString();
}

// A value of the insights as the service sent it: texts unquoted, numbers as written.
QString insightValue(const Json& value) {
    // Null has to be caught before the dump() at the end, which would print the word null.
    if (value.is_null()) {
        return QStringLiteral("-");
    }
    if (value.is_string()) {
        return qtext(value.get<std::string>());
    }
    // Integers, booleans, arrays and objects fall through to dump(); a real number goes through
    // its own text form instead.
    if (value.is_number_float()) {
        return shortestRealText(value.get<double>());
    }
    return qtext(value.dump());
}

}  // namespace

QString inventoryMovementTypeLabel(const AppLocalizations& texts, const std::string& type) {
    if (type == "sale") {
        return texts.barcodeManagerPurposeSale();
    }
    if (type == "receipt") {
        return texts.docReceipt();
    }
    if (type == "return" || type == "return_") {
        return texts.operationsInventoryReturn();
    }
    if (type == "adjust" || type == "adjustment") {
        return texts.productsAdjustment();
    }
    if (type == "transfer") {
        return texts.navTransfers();
    }
    if (type == "damage") {
        return texts.operationsInventoryDamage();
    }
    if (type == "theft") {
        return texts.operationsInventoryTheft();
    }
    if (type == "waste") {
        return texts.operationsInventoryWaste();
    }
    if (type == "opening_balance" || type == "opening_stock") {
        return texts.inventoryOpening();
    }
    return qtext(type).replace(QLatin1Char('_'), QLatin1Char(' '));
}

InventoryMovementTileTexts inventoryMovementTileTexts(const AppLocalizations& texts,
                                                      const FormatContext& format,
                                                      const InventoryMovementRecord& movement) {
    InventoryMovementTileTexts tile;
    // Any other direction, an empty one included, counts as incoming and gets the plus sign.
    tile.outgoing = movement.direction == "out";
    tile.title = inventoryMovementTypeLabel(texts, movement.movementType);
    QStringList parts;
    const QString reason = given(movement.reasonCode);
    const QString reference = given(movement.referenceType);
    // The reference type stands in for a missing reason; with both present the reason alone is
    // shown.
    if (!reason.isEmpty()) {
        parts << reason;
    } else if (!reference.isEmpty()) {
        parts << reference;
    }
    if (movement.occurredAt) {
        parts << formatDateTime(format, movement.occurredAt);
    }
    tile.subtitle = parts.join(QStringLiteral(" \u2022 "));
    // The sign comes from the direction, not from the quantity: an outgoing movement of 3 in unit
    // pcs reads "-3 pcs".
    tile.trailing = (tile.outgoing ? QStringLiteral("-") : QStringLiteral("+")) +
                    formatCompactNumber(format, movement.quantity) + QLatin1Char(' ') +
                    qtext(movement.unitCode);
    return tile;
}

QString inventoryDetailIdentityLine(const InventoryStockRecord& row, const QString& separator) {
    const QString branch = given(row.branchName);
    QStringList parts{branch.isEmpty() ? QStringLiteral("-") : branch};
    // Pointers, so the optional strings are not copied into the list; their order here is the
    // order in the line.
    for (const auto* part : {&row.variantName, &row.sku, &row.barcode}) {
        const QString text = given(*part);
        if (!text.isEmpty()) {
            parts << text;
        }
    }
    return parts.join(separator);
}

QStringList inventoryDetailFigureTexts(const AppLocalizations& texts, const FormatContext& format,
                                       const InventoryStockRecord& row) {
    QStringList figures;
    const QString variant = given(row.variantName);
    if (!variant.isEmpty()) {
        figures << variant;
    }
    const QString colon = QStringLiteral(": ");
    figures << texts.inventoryAvailable() + colon + formatCompactNumber(format, row.availableQuantity)
            << texts.inventoryReorder() + colon + formatCompactNumber(format, row.reorderLevel)
            << texts.inventoryMinLevel() + colon + formatCompactNumber(format, row.minimumLevel)
            << texts.inventoryValue() + colon + formatMoney(format, row.inventoryValue);
    return figures;
}

std::optional<std::vector<std::pair<QString, QString>>> inventoryInsightCards(const AppLocalizations& texts,
                                                                              const Json& answer) {
    const Json* insights = nullptr;
    if (answer.is_object()) {
        const auto found = answer.find("insights");
        if (found != answer.end() && found->is_object()) {
            insights = &*found;
        }
    }
    // An empty insights object is treated like a missing one, so the caller can tell nothing to
    // show from cards that hold dashes.
    if (!insights || insights->empty()) {
        return std::nullopt;
    }
    const std::pair<QString, const char*> cards[] = {
        {texts.inventoryAvailable(), "available_stock"},
        {texts.inventoryReserved(), "reserved_stock"},
        {texts.inventoryIncoming(), "incoming_stock"},
        {texts.inventoryValue(), "inventory_value"},
        {texts.inventoryUnitsSold(), "units_sold"},
        {texts.inventorySalesVelocity(), "sales_velocity"},
        {texts.inventoryDaysRemaining(), "estimated_days_remaining"}};
    std::vector<std::pair<QString, QString>> out;
    // The number of cards does not depend on what the insights hold: with just units_sold 12 there
    // are still seven cards, six of them with "-" and one with "12".
    for (const auto& [label, key] : cards) {
        const auto found = insights->find(key);
        out.emplace_back(label, found == insights->end() ? QStringLiteral("-") : insightValue(*found));
    }
    return out;
}

}  // namespace nelvo
