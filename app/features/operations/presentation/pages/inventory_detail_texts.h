#pragma once

#include "core/format/format_context.h"
#include "core/json/json.h"
#include "features/operations/domain/inventory_movement_record.h"
#include "features/products/products.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvo {

class AppLocalizations;

// The label of a movement type (exact comparison); an unknown type shows with its underscores as
// blanks.
QString inventoryMovementTypeLabel(const AppLocalizations& texts, const std::string& movementType);

// What one movement tile shows.
struct InventoryMovementTileTexts {
    QString title;
    QString subtitle;
    QString trailing;
    bool outgoing = false;
};
InventoryMovementTileTexts inventoryMovementTileTexts(const AppLocalizations& texts,
                                                      const FormatContext& format,
                                                      const InventoryMovementRecord& movement);
// The movements the detail shows: the first eight, in the order given.
inline constexpr std::size_t kInventoryDetailMovementLimit = 8;

// The line under the product name: the branch (or "-"), then the variant, SKU and barcode that
// are not empty, joined by `separator`.
QString inventoryDetailIdentityLine(const InventoryStockRecord& row, const QString& separator);
// The figure chips of the row: the variant when named, then available, reorder, minimum level
// and inventory value.
QStringList inventoryDetailFigureTexts(const AppLocalizations& texts, const FormatContext& format,
                                       const InventoryStockRecord& row);

// The insight cards of the service's answer, label and value as sent ("-" for absent or null);
// none when the answer holds no insights, which the sheet says instead.
std::optional<std::vector<std::pair<QString, QString>>> inventoryInsightCards(const AppLocalizations& texts,
                                                                              const Json& answer);

}  // namespace nelvo
