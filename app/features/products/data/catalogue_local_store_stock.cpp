#include "features/products/data/catalogue_local_store.h"

#include "features/products/data/catalogue_columns.h"

#include <algorithm>
#include <cmath>

namespace nelvo {

using namespace catalogue_columns;

std::optional<PosProduct> CatalogueLocalStore::readProductStock(SqlConnection& connection,
                                                                const std::string& id,
                                                                ProductStockParts lists) const {
    // Only the columns lowering the stock reads, and of its JSON lists only those the sold lines
    // touch: parsing the lists cost a checkout more than its own writes. A list whose text was
    // decoded (or written) lately is not parsed again: a unit list stays the same sale after sale.
    SqlStatement statement = connection.prepare(
        "SELECT track_inventory, stock_on_hand, units_json, variants_json, branch_settings_json "
        "FROM pos_product_entries WHERE id = ?1");
    statement.bind(1, id);
    if (!statement.step()) {
        return std::nullopt;
    }
    PosProduct product;
    product.id = id;
    product.trackInventory = statement.columnInt64(0) != 0;
    product.stockOnHand = statement.columnDouble(1);
    if (lists.units) {
        product.units = stockLists_->units.decoded(statement.columnText(2), [](std::string_view text) {
            return storedRecordList<PosUnit>(text, "units_json", "units");
        });
    }
    if (lists.variants) {
        product.variants = stockLists_->variants.decoded(statement.columnText(3), [](std::string_view text) {
            return storedRecordList<PosVariant>(text, "variants_json", "variants");
        });
    }
    if (lists.branchSettings) {
        product.branchSettings =
            stockLists_->branchSettings.decoded(statement.columnText(4), [](std::string_view text) {
                return storedRecordList<PosBranchAvailability>(text, "branch_settings_json",
                                                               "branchSettings");
            });
    }
    return product;
}

void CatalogueLocalStore::updateProductStock(SqlConnection& connection, const PosProduct& product,
                                             ProductStockParts changed) const {
    if (!changed.stockOnHand && !changed.variants && !changed.branchSettings) {
        return;
    }
    db::PosProductEntriesCompanion stock{.updatedAt = now()};
    if (changed.stockOnHand) {
        stock.stockOnHand = product.stockOnHand;
    }
    if (changed.variants) {
        stock.variantsJson = storedJsonText(product.variants, "[]");
    }
    if (changed.branchSettings) {
        std::string text = storedJsonText(product.branchSettings, "[]");
        // The next sale of this product reads back exactly this text; a finite figure survives
        // the text unchanged, so the list needs no parse then.
        const bool finite =
            std::all_of(product.branchSettings.begin(), product.branchSettings.end(),
                        [](const PosBranchAvailability& entry) {
                            return std::isfinite(entry.stockOnHand) && std::isfinite(entry.stockThresholdLow);
                        });
        if (finite) {
            stockLists_->branchSettings.remember(text, product.branchSettings);
        }
        stock.branchSettingsJson = std::move(text);
    }
    database_->posProductEntries().update(connection, stock,
                                          db::Table<db::PosProductEntry>::keyCondition(product.id));
}

}  // namespace nelvo
