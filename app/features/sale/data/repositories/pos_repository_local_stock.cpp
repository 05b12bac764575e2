/*
 * Lowers stock for a sold cart in two separate places. _applyLocalStockAfterCheckout changes the
 * catalogue rows inside the transaction its caller has opened, while
 * applyInventoryAdjustmentForCart hands a "decrease" adjustment to the operations store. Both
 * first turn line quantities into base units with _lineQuantityInBaseUnits, so a sale by the box
 * and one by the piece lower the same figure.
 */
#include "core/text/unicode_trim.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/domain/checkout_document_type.h"

#include <unordered_map>

namespace nelvo {
namespace {

// None means the product does not list the unit, which lets the caller look elsewhere; a listed
// unit with a zero or negative factor counts as 1 and ends the search.
std::optional<double> unitFactor(const PosProduct& product, const std::string& unitCode) {
    for (const PosUnit& unit : product.units) {
        if (unit.code == unitCode) {
            return unit.conversionFactor > 0 ? unit.conversionFactor : 1.0;
        }
    }
    return std::nullopt;
}

// Stock stops at zero: 3 in stock with 5 sold leaves 0, not -2.
double lowered(double stock, double quantity) {
    const double left = stock - quantity;
    return left < 0 ? 0 : left;
}

// The stock decrease of a sold cart, under the id of the sold cart (the checkout gives its snapshot
// the sale's local id), so that each sale keeps movements of its own; nothing without store, branch
// or a line to lower. Outside the coroutine: GCC fails to lower
// a braced JSON literal inside one.
std::optional<Json> saleAdjustment(const PosCart& cart,
                                   const std::vector<std::pair<const CartLine*, double>>& sold,
                                   const std::string& saleId, const std::string& occurredAt) {
    const std::string storeId(trimUnicodeWhitespace(cart.storeId.value_or("")));
    const std::string branchId(trimUnicodeWhitespace(cart.branchId.value_or("")));
    if (storeId.empty() || branchId.empty() || sold.empty()) {
        return std::nullopt;
    }
    Json lines = Json::array();
    for (const auto& [line, quantity] : sold) {
        Json entry = Json::object();
        entry["store_product_id"] = line->productId;
        if (line->variantId && !line->variantId->empty()) {
            entry["store_product_variant_id"] = *line->variantId;
        }
        entry["base_quantity"] = quantity;
        lines.push_back(std::move(entry));
    }
    Json adjustment = Json::object();
    if (!saleId.empty()) {
        adjustment["id"] = saleId;
    }
    adjustment["store_id"] = storeId;
    adjustment["branch_id"] = branchId;
    adjustment["adjustment_type"] = "decrease";
    adjustment["occurred_at"] = occurredAt;
    adjustment["lines"] = std::move(lines);
    return adjustment;
}

}  // namespace

// Looks the unit up in the given product first, then in the line's own snapshot, and falls back to
// a factor of 1. Two boxes with a factor of 12 give 24; a line without a unit code is already in
// base units.
double PosRepository::_lineQuantityInBaseUnits(const CartLine& line, const PosProduct& product) {
    if (!line.unitCode || line.unitCode->empty()) {
        return line.quantity;
    }
    std::optional<double> factor = unitFactor(product, *line.unitCode);
    if (!factor) {
        factor = unitFactor(line.productSnapshot, *line.unitCode);
    }
    return line.quantity * factor.value_or(1.0);
}

// Lowers up to three figures by the same quantity: the line's variant, the matching branch entry
// and the product total. Each stops at zero on its own, so selling 5 with a total of 10 and a
// branch stock of 3 leaves 5 and 0. A quantity of zero or less changes nothing.
PosProduct PosRepository::_applyLineStockDelta(PosProduct product, const CartLine& line,
                                               const std::optional<std::string>& branchId) {
    const double quantity = _lineQuantityInBaseUnits(line, product);
    if (quantity <= 0) {
        return product;
    }
    if (line.variantId) {
        for (PosVariant& variant : product.variants) {
            if (variant.id == *line.variantId) {
                // A tracked variant is counted even when its product is not.
                if (variant.trackInventory) {
                    variant.stockOnHand = lowered(variant.stockOnHand, quantity);
                }
                break;
            }
        }
    }
    // Has to come after the variant step, since an untracked product may still have a tracked
    // variant; branch and total are left alone from here.
    if (!product.trackInventory) {
        return product;
    }
    if (branchId) {
        for (PosBranchAvailability& entry : product.branchSettings) {
            if (entry.branchId == *branchId) {
                entry.stockOnHand = lowered(entry.stockOnHand, quantity);
            }
        }
    }
    product.stockOnHand = lowered(product.stockOnHand, quantity);
    return product;
}

// Gathers the lines by product so that each product is read and written once, with its lines
// applied one after another: lines of 2 and 3 on a stock of 10 give 8, then 5.
void PosRepository::_applyLocalStockAfterCheckout(SqlConnection& connection, const PosCart& cart) const {
    using Parts = ProductStockParts;
    struct Sold {
        std::string id;
        Parts lists;
        std::vector<const CartLine*> lines;
    };
    std::vector<Sold> sold;
    std::unordered_map<std::string, std::size_t> positions;
    for (const CartLine& line : cart.lines) {
        if (line.productId.empty()) {
            continue;  // nothing in the catalogue to lower
        }
        // The map holds positions in sold rather than pointers, because sold may move its elements
        // as it grows. For a new product, sold.size() is the position the push below will fill.
        const auto [found, added] = positions.try_emplace(line.productId, sold.size());
        if (added) {
            sold.push_back({line.productId, {}, {}});
        }
        Sold& product = sold[found->second];
        product.lines.push_back(&line);
        // Only what a line can lower is read: its unit's factor, its variant, the cart's branch.
        product.lists.units = product.lists.units || (line.unitCode && !line.unitCode->empty());
        product.lists.variants = product.lists.variants || line.variantId.has_value();
        product.lists.branchSettings = cart.branchId.has_value();
    }
    for (const Sold& product : sold) {
        std::optional<PosProduct> row = c_.catalogue->readProductStock(connection, product.id, product.lists);
        if (!row) {
            // A product without a catalogue row starts from the snapshot of its first line and is
            // stored whole: a snapshot stock of 10 with 2 sold is saved as 8.
            PosProduct start = product.lines.front()->productSnapshot;
            start.id = product.id;
            for (const CartLine* line : product.lines) {
                start = _applyLineStockDelta(std::move(start), *line, cart.branchId);
            }
            c_.catalogue->upsertProduct(connection, start);
            continue;
        }
        // The old values must be copied before the row is moved and lowered, or there would be
        // nothing to compare with.
        const double stockBefore = row->stockOnHand;
        const std::vector<PosVariant> variantsBefore = row->variants;
        const std::vector<PosBranchAvailability> branchesBefore = row->branchSettings;
        PosProduct lowered = std::move(*row);
        for (const CartLine* line : product.lines) {
            lowered = _applyLineStockDelta(std::move(lowered), *line, cart.branchId);
        }
        // Flags only the parts whose value changed. An untracked product, or a stock already at
        // zero, leaves its flag false, and so does a list that was not asked for, since no line
        // could have lowered it.
        c_.catalogue->updateProductStock(connection, lowered,
                                         Parts{.stockOnHand = lowered.stockOnHand != stockBefore,
                                               .variants = lowered.variants != variantsBefore,
                                               .branchSettings = lowered.branchSettings != branchesBefore});
    }
}

QCoro::Task<void> PosRepository::applyInventoryAdjustmentForCart(PosCart cart, std::string documentType) {
    // A quotation, proforma or delivery note moves no goods, so the branch's stock must not drop.
    if (!checkoutDocumentTypeAffectsStock(documentType) || cart.lines.empty() || !c_.operationsLocal) {
        co_return;
    }
    std::vector<std::pair<const CartLine*, double>> sold;
    for (const CartLine& line : cart.lines) {
        // The unit factor comes from the line's snapshot here; the catalogue is not read.
        const double quantity = _lineQuantityInBaseUnits(line, line.productSnapshot);
        // Lines that come to nothing are dropped, and if none remain saleAdjustment returns none
        // and no adjustment is applied.
        if (quantity > 0) {
            sold.emplace_back(&line, quantity);
        }
    }
    std::optional<Json> adjustment =
        saleAdjustment(cart, sold, cart.id, DateTime::now(*c_.clock).toIso8601String());
    if (!adjustment) {
        co_return;
    }
    QCoro::Task<void> applying = c_.operationsLocal->applyInventoryAdjustment(std::move(*adjustment));
    co_await std::move(applying);
}

}  // namespace nelvo
