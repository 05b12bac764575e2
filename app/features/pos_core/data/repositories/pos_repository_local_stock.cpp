/*
 * Lowers the device's stock by what a checked-out cart sells. Each product is loaded once, every
 * line of the cart is applied to that working copy, and the results are written at the end over
 * the caller's connection. Quantities are turned into base units first, and stock never falls
 * below zero.
 */
#include "features/pos_core/data/datasources/pos_local_data_source.h"
#include "features/pos_core/data/repositories/pos_repository.h"

#include <unordered_map>

namespace nelvo {
namespace {

// None means the unit is unknown here, so the caller may look elsewhere; a known unit whose factor
// is not positive counts as 1 and ends the search.
std::optional<double> unitFactor(const PosProduct& product, const std::string& unitCode) {
    for (const PosUnit& unit : product.units) {
        if (unit.code == unitCode) {
            return unit.conversionFactor > 0 ? unit.conversionFactor : 1.0;
        }
    }
    return std::nullopt;
}

double lowered(double stock, double quantity) {
    const double left = stock - quantity;
    return left < 0 ? 0 : left;
}

}  // namespace

double PosRepository::_lineQuantityInBaseUnits(const CartLine& line, const PosProduct& product) {
    if (!line.unitCode || line.unitCode->empty()) {
        return line.quantity;
    }
    // The catalogue's factor goes before the one on the cart line's snapshot, and an unknown unit
    // counts as 1. Two boxes of 12 lower the stock by 24.
    std::optional<double> factor = unitFactor(product, *line.unitCode);
    if (!factor) {
        factor = unitFactor(line.productSnapshot, *line.unitCode);
    }
    return line.quantity * factor.value_or(1.0);
}

PosProduct PosRepository::_applyLineStockDelta(PosProduct product, const CartLine& line,
                                               const std::optional<std::string>& branchId) {
    const double quantity = _lineQuantityInBaseUnits(line, product);
    // A zero or negative line changes nothing, so this path can never raise stock.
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
    if (!product.trackInventory) {
        return product;
    }
    if (branchId) {
        // A branch without an entry gets none here; the product's own stock still falls below.
        for (PosBranchAvailability& entry : product.branchSettings) {
            if (entry.branchId == *branchId) {
                entry.stockOnHand = lowered(entry.stockOnHand, quantity);
            }
        }
    }
    product.stockOnHand = lowered(product.stockOnHand, quantity);
    return product;
}

void PosRepository::_applyLocalStockAfterCheckout(SqlConnection& connection, const PosCart& cart) const {
    std::vector<std::string> order;
    std::unordered_map<std::string, PosProduct> working;
    std::unordered_map<std::string, bool> stored;
    for (const CartLine& line : cart.lines) {
        if (line.productId.empty()) {
            continue;  // nothing in the catalogue to lower
        }
        auto found = working.find(line.productId);
        if (found == working.end()) {
            // Read only on a product's first line. With 10 in stock and lines of 3 and 4, the
            // second line starts from 7 and leaves 3; reading the row again would lose the first
            // line.
            std::optional<PosProduct> row = c_.local->readProduct(connection, line.productId);
            stored[line.productId] = row.has_value();
            PosProduct start = row ? std::move(*row) : line.productSnapshot;
            start.id = line.productId;
            found = working.emplace(line.productId, std::move(start)).first;
            order.push_back(line.productId);
        }
        found->second = _applyLineStockDelta(std::move(found->second), line, cart.branchId);
    }
    // The map has no fixed order, so writes follow the cart's first mention of each product.
    for (const std::string& id : order) {
        // A stored row has only its stock updated; a product missing from the device is written
        // whole, from the line's snapshot.
        if (stored.at(id)) {
            c_.local->updateProductStock(connection, working.at(id));
        } else {
            c_.local->upsertProduct(connection, working.at(id));
        }
    }
}

}  // namespace nelvo
