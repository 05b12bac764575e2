/*
 * Creates cart lines from products, merges equal ones and brings a line up to date with a changed
 * product. The price for a new line is worked out beforehand and handed to makeCartLine, whereas
 * synchronizeCartLine looks up variant and unit again and prices the line itself. Results are
 * returned by value and the given cart is not altered, so the caller has to store them.
 */
#include "features/sale/domain/cart_line_assembly.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace nelvo {
namespace {

// A code that names nothing when missing or empty.
const std::optional<std::string>& orNone(const std::optional<std::string>& value) {
    // Static because a reference is returned; one to a local or temporary empty optional would
    // dangle.
    static const std::optional<std::string> none;
    return value && !value->empty() ? value : none;
}

std::optional<std::string> firstNamed(const std::optional<std::string>& first,
                                      const std::optional<std::string>& second) {
    // An empty first text gives way too: a variant sku of "" with a product sku of "A1" yields
    // "A1".
    return orNone(first) ? first : orNone(second);
}

}  // namespace

// The result points into product.variants, so it is valid only while the product lives and that
// list is unchanged. A missing id and an unknown id both give null. The two lookups below follow
// the same rules.
const PosVariant* variantById(const PosProduct& product, const std::optional<std::string>& id) {
    if (!id) {
        return nullptr;
    }
    const auto it = std::find_if(product.variants.begin(), product.variants.end(),
                                 [&](const PosVariant& v) { return v.id == *id; });
    return it == product.variants.end() ? nullptr : &*it;
}

const PosUnit* unitByCode(const PosProduct& product, const std::optional<std::string>& code) {
    if (!code) {
        return nullptr;
    }
    const auto it = std::find_if(product.units.begin(), product.units.end(),
                                 [&](const PosUnit& u) { return u.code == *code; });
    return it == product.units.end() ? nullptr : &*it;
}

const PosBranchAvailability* branchAvailabilityFor(const PosProduct& product,
                                                   const std::optional<std::string>& branchId) {
    if (!branchId) {
        return nullptr;
    }
    const auto it = std::find_if(product.branchSettings.begin(), product.branchSettings.end(),
                                 [&](const PosBranchAvailability& b) { return b.branchId == *branchId; });
    return it == product.branchSettings.end() ? nullptr : &*it;
}

std::int64_t catalogueUnitPriceMinor(const CartPricingService& pricing, const PosCart& cart,
                                     const PosProduct& product,
                                     std::span<const CartModifierSelection> modifiers, const PosUnit* unit,
                                     const PosVariant* variant) {
    // Without a branch, or without settings for it, the pricing service receives null for the
    // availability.
    return pricing.lineUnitPriceMinor(product, branchAvailabilityFor(product, cart.branchId), modifiers, unit,
                                      variant);
}

CartLine makeCartLine(const NewCartLine& in) {
    const PosProduct& product = in.product;
    CartLine line;
    line.id = product.id + "-" + std::to_string(in.now.microsecondsSinceEpoch());
    line.productId = product.id;
    line.productName = product.name;
    line.sku = firstNamed(in.variant ? in.variant->sku : std::nullopt, product.sku);
    line.barcode = firstNamed(in.variant ? in.variant->barcode : std::nullopt, product.primaryBarcode);
    if (in.variant) {
        line.variantId = in.variant->id;
        line.variantName = in.variant->name;
    }
    // A chosen unit wins, then the product's sale unit, then its base unit; empty codes are
    // skipped.
    line.unitCode = in.unit ? std::optional<std::string>(in.unit->code)
                            : firstNamed(product.saleUnitCode, product.baseUnitCode);
    line.quantity = in.quantity;
    // With a catalogue price of 1000 and an override of 900, the line holds 900 and a base of
    // 1000. That difference is what marks an override, so an override equal to the catalogue price
    // leaves no trace.
    line.unitPriceMinor = in.unitPriceOverrideMinor.value_or(in.cataloguePriceMinor);
    line.baseUnitPriceMinor = in.cataloguePriceMinor;
    line.modifiers = in.modifiers;
    line.note = in.note;
    line.productSnapshot = product;
    return line;
}

std::vector<CartLine> addLineMerging(std::vector<CartLine> lines, CartLine line) {
    // Made once a line of the same product turns up: a scan of a new product makes none.
    std::optional<std::string> fingerprint;
    for (CartLine& existing : lines) {
        // Lines of other products never match; their fingerprints need not be made.
        if (existing.productId != line.productId) {
            continue;
        }
        if (!fingerprint) {
            fingerprint = line.fingerprint();
        }
        if (existing.fingerprint() == *fingerprint) {
            // Only the quantity grows, 2 and 1 giving 3; the existing line keeps its id, price,
            // discount and place in the list.
            existing.quantity += line.quantity;
            return lines;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

CartLine synchronizeCartLine(const CartPricingService& pricing, const PosCart& cart, const CartLine& line,
                             const PosProduct& product) {
    // Looked up in the new product, not in the line's old snapshot. A variant or unit that is gone
    // becomes null, and the price is then worked out without it.
    const PosVariant* variant = variantById(product, line.variantId);
    const PosUnit* unit = unitByCode(product, line.unitCode);
    const std::int64_t price = catalogueUnitPriceMinor(pricing, cart, product, line.modifiers, unit, variant);

    CartLine next = line;
    next.productName = product.name;
    // Replaced only when the product offers one; otherwise the line keeps the sku it had. The
    // barcode is handled alike.
    if (auto sku = firstNamed(variant ? variant->sku : std::nullopt, product.sku)) {
        next.sku = std::move(sku);
    }
    if (auto barcode = firstNamed(variant ? variant->barcode : std::nullopt, product.primaryBarcode)) {
        next.barcode = std::move(barcode);
    }
    // A variant id the product no longer knows matches neither branch, so the line keeps its last
    // variant name.
    if (!line.variantId) {
        next.variantName = std::nullopt;
    } else if (variant) {
        next.variantName = variant->name;
    }
    // A line sold at its catalogue price follows the catalogue; a price of its own stays.
    if (line.unitPriceMinor == line.baseUnitPriceMinor) {
        next.unitPriceMinor = price;
    }
    // The base moves for every line. When the catalogue goes from 1000 to 1200, a line at 1000
    // with base 1000 becomes 1200 and 1200, while one at 900 with base 1000 becomes 900 and 1200
    // and still counts as overridden.
    next.baseUnitPriceMinor = price;
    next.productSnapshot = product;
    return next;
}

}  // namespace nelvo
