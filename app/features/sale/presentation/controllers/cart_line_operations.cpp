/*
 * Edits the lines of the open cart: quantity, order, configuration, prices and removal. Most edits
 * first look at the shown cart and return without storing when there is nothing to do. They then
 * work out final values, such as a quantity clamped to stock, and pass `_storeCart` a function
 * that writes them into the cart it is given. Each method holds a shared pointer to its
 * controller, so the controller lives until the store has finished. Lines are found again by id or
 * position inside that function, because pointers into the shown cart are not carried over.
 */
#include "features/sale/domain/cart_line_assembly.h"
#include "features/sale/presentation/controllers/cart_controller.h"

#include <algorithm>
#include <utility>

namespace nelvo {

// Tasks are made before they are awaited: GCC 12 destroys the temporaries of a co_await
// expression twice.

namespace {

// Written as a negated comparison so that a NaN quantity is dropped as well as zero and negative
// ones. A quantity of 0.25 stays.
void dropEmptyLines(std::vector<CartLine>& lines) {
    std::erase_if(lines, [](const CartLine& line) { return !(line.quantity > 0); });
}

// A template so that it returns a const iterator for the shown cart and a mutable one for the cart
// being changed.
template <class Lines>
auto lineWithId(Lines& lines, const std::string& id) {
    return std::find_if(lines.begin(), lines.end(), [&](const CartLine& line) { return line.id == id; });
}

}  // namespace

// Each edit reads the shown cart where it is shown and decides there what changes; the change it
// hands to the store path only applies that, so the same change makes the same cart twice.

QCoro::Task<void> CartController::updateQuantity(std::string lineId, double quantity) {
    const auto self = shared_from_this();
    const PosCart* shown = shownCart();
    if (!shown) {
        co_return;
    }
    const auto line = lineWithId(shown->lines, lineId);
    if (line == shown->lines.end()) {
        co_return;
    }
    const PosProduct& product = line->productSnapshot;
    // The last argument is the quantity the line already holds, the counterpart of `floor` in
    // updateLineConfiguration.
    const double clamped =
        _clampQuantityToStock(*shown, product, unitByCode(product, line->unitCode),
                              variantById(product, line->variantId), quantity, line->id, line->quantity);
    // Stores the resulting quantity, not a difference. A result of zero or less removes the line
    // through dropEmptyLines.
    QCoro::Task<void> storing = _storeCart([lineId = std::move(lineId), clamped](PosCart& next) {
        if (const auto found = lineWithId(next.lines, lineId); found != next.lines.end()) {
            found->quantity = clamped;
        }
        dropEmptyLines(next.lines);
    });
    co_await std::move(storing);
}

// Needs no look at the shown cart: an unknown id erases nothing, though the cart still goes
// through the store path.
QCoro::Task<void> CartController::removeLine(std::string lineId) {
    const auto self = shared_from_this();
    QCoro::Task<void> storing = _storeCart([lineId = std::move(lineId)](PosCart& next) {
        std::erase_if(next.lines, [&](const CartLine& line) { return line.id == lineId; });
    });
    co_await std::move(storing);
}

// `toIndex` names a gap in the list as it stands before the move, so it may equal the number of
// lines, meaning the end. With A, B, C, D, moving 0 to 3 gives B, C, A, D, and moving 3 to 1 gives
// A, D, B, C.
QCoro::Task<void> CartController::reorderLines(int fromIndex, int toIndex) {
    const auto self = shared_from_this();
    const PosCart* shown = shownCart();
    const int count = shown ? static_cast<int>(shown->lines.size()) : 0;
    if (count < 2 || fromIndex == toIndex || fromIndex < 0 || fromIndex >= count) {
        co_return;
    }
    // Taking the line out shifts the later ones down by one, so a target behind it shifts too.
    // Moving 0 to 1 becomes 0 to 0, which the next check treats as no move.
    if (fromIndex < toIndex) {
        --toIndex;
    }
    if (toIndex < 0 || toIndex >= count || toIndex == fromIndex) {
        co_return;
    }
    QCoro::Task<void> storing = _storeCart([fromIndex, toIndex](PosCart& next) {
        CartLine moved = std::move(next.lines[static_cast<std::size_t>(fromIndex)]);
        next.lines.erase(next.lines.begin() + fromIndex);
        next.lines.insert(next.lines.begin() + toIndex, std::move(moved));
    });
    co_await std::move(storing);
}

// Replaces the whole configuration instead of patching it: a missing note or variant clears the
// one the line had. A missing unit falls back to the product's sale unit, then to its base unit,
// and not to the unit the line has now.
QCoro::Task<void> CartController::updateLineConfiguration(std::string lineId,
                                                          std::vector<CartModifierSelection> modifiers,
                                                          std::optional<std::string> note, double quantity,
                                                          std::optional<PosUnit> unit,
                                                          std::optional<std::int64_t> unitPriceOverrideMinor,
                                                          std::optional<PosVariant> variant) {
    const auto self = shared_from_this();
    const PosCart* shown = shownCart();
    if (!shown) {
        co_return;
    }
    const auto found = lineWithId(shown->lines, lineId);
    if (found == shown->lines.end()) {
        co_return;
    }
    // A copy, because the shown cart must stay untouched and the stored change needs a line of its
    // own.
    CartLine line = *found;
    const PosProduct& product = line.productSnapshot;
    const std::optional<std::string> unitCode =
        unit ? std::optional<std::string>(unit->code)
             : (product.saleUnitCode ? product.saleUnitCode : product.baseUnitCode);
    const std::optional<std::string> variantId =
        variant ? std::optional<std::string>(variant->id) : std::nullopt;
    // A changed variant or unit starts afresh; the same article may keep what it holds.
    const double floor = variantId == line.variantId && unitCode == line.unitCode ? line.quantity : 0;
    const PosUnit* unitOf = unit ? &*unit : nullptr;
    const PosVariant* variantOf = variant ? &*variant : nullptr;
    const double clamped =
        _clampQuantityToStock(*shown, product, unitOf, variantOf, quantity, line.id, floor);
    // Must run before `modifiers` is moved into the line below, since the price depends on them.
    const std::int64_t price = _resolveLineUnitPriceMinor(*shown, product, modifiers, unitOf, variantOf);

    line.variantId = variantId;
    line.variantName = variant ? std::optional<std::string>(variant->name) : std::nullopt;
    line.unitCode = unitCode;
    line.quantity = clamped;
    // The override changes only the charged price; the base price keeps the catalogue value. With
    // a catalogue price of 1000 and an override of 900 the line holds 900 and 1000. An override of
    // 0 counts as given and makes the line free.
    line.unitPriceMinor = unitPriceOverrideMinor.value_or(price);
    line.baseUnitPriceMinor = price;
    line.modifiers = std::move(modifiers);
    line.note = std::move(note);

    QCoro::Task<void> storing = _storeCart([line = std::move(line)](PosCart& next) {
        const auto at = lineWithId(next.lines, line.id);
        if (at == next.lines.end()) {
            return;
        }
        const std::string fingerprint = line.fingerprint();
        // After the edit the line may equal another one in all that its fingerprint covers, and
        // the two then become one. If the other line holds 2 and this one 3, the other keeps its
        // id and place with 5, and this one goes.
        const auto twin = std::find_if(next.lines.begin(), next.lines.end(), [&](const CartLine& other) {
            return other.id != line.id && other.fingerprint() == fingerprint;
        });
        if (twin != next.lines.end()) {
            // Added before the erase, which invalidates `twin` when it stands behind `at`.
            twin->quantity += line.quantity;
            next.lines.erase(at);
        } else {
            *at = line;
        }
        dropEmptyLines(next.lines);
    });
    co_await std::move(storing);
}

// Puts both prices of each line back to what its product snapshot, unit, variant and modifiers
// give. A line charged 900 with a base of 1000 counts as changed and ends with 1000 in both. When
// every line already matches, nothing is stored.
QCoro::Task<void> CartController::resetPriceOverridesToCatalog() {
    const auto self = shared_from_this();
    const PosCart* shown = shownCart();
    if (!shown) {
        co_return;
    }
    // The catalogue price of each line, in the lines' order.
    std::vector<std::int64_t> prices;
    prices.reserve(shown->lines.size());
    bool changed = false;
    for (const CartLine& line : shown->lines) {
        const PosProduct& product = line.productSnapshot;
        const std::int64_t price =
            _resolveLineUnitPriceMinor(*shown, product, line.modifiers, unitByCode(product, line.unitCode),
                                       variantById(product, line.variantId));
        changed = changed || line.unitPriceMinor != price || line.baseUnitPriceMinor != price;
        prices.push_back(price);
    }
    if (!changed) {
        co_return;
    }
    QCoro::Task<void> storing = _storeCart([prices = std::move(prices)](PosCart& next) {
        // Prices are matched by position, and the loop stops at the shorter list, so neither is
        // read past its end.
        for (std::size_t i = 0; i < next.lines.size() && i < prices.size(); ++i) {
            next.lines[i].unitPriceMinor = prices[i];
            next.lines[i].baseUnitPriceMinor = prices[i];
        }
    });
    co_await std::move(storing);
}

}  // namespace nelvo
