#include "features/sale/domain/cart_line_assembly.h"
#include "features/sale/presentation/controllers/cart_controller.h"

#include <algorithm>
#include <utility>

namespace nelvo {

// Tasks are made before they are awaited: GCC 12 destroys the temporaries of a co_await
// expression twice.

namespace {

void dropEmptyLines(std::vector<CartLine>& lines) {
    std::erase_if(lines, [](const CartLine& line) { return !(line.quantity > 0); });
}

std::vector<CartLine>::iterator lineWithId(std::vector<CartLine>& lines, const std::string& id) {
    return std::find_if(lines.begin(), lines.end(), [&](const CartLine& line) { return line.id == id; });
}

}  // namespace

QCoro::Task<void> CartController::updateQuantity(std::string lineId, double quantity) {
    const auto self = shared_from_this();
    PosCart current = _currentCart();
    PosCart next = current;
    const auto line = lineWithId(next.lines, lineId);
    if (line == next.lines.end()) {
        co_return;
    }
    const PosProduct& product = line->productSnapshot;
    line->quantity =
        _clampQuantityToStock(current, product, unitByCode(product, line->unitCode),
                              variantById(product, line->variantId), quantity, line->id, line->quantity);
    dropEmptyLines(next.lines);
    QCoro::Task<void> persisting = _persistCartChange(std::move(next));
    co_await std::move(persisting);
}

QCoro::Task<void> CartController::removeLine(std::string lineId) {
    const auto self = shared_from_this();
    PosCart next = _currentCart();
    std::erase_if(next.lines, [&](const CartLine& line) { return line.id == lineId; });
    QCoro::Task<void> persisting = _persistCartChange(std::move(next));
    co_await std::move(persisting);
}

QCoro::Task<void> CartController::reorderLines(int fromIndex, int toIndex) {
    const auto self = shared_from_this();
    PosCart current = _currentCart();
    const int count = static_cast<int>(current.lines.size());
    if (count < 2 || fromIndex == toIndex || fromIndex < 0 || fromIndex >= count) {
        co_return;
    }
    if (fromIndex < toIndex) {
        --toIndex;
    }
    if (toIndex < 0 || toIndex >= count || toIndex == fromIndex) {
        co_return;
    }
    PosCart next = current;
    CartLine moved = std::move(next.lines[static_cast<std::size_t>(fromIndex)]);
    next.lines.erase(next.lines.begin() + fromIndex);
    next.lines.insert(next.lines.begin() + toIndex, std::move(moved));
    QCoro::Task<void> persisting = _persistCartChange(std::move(next));
    co_await std::move(persisting);
}

QCoro::Task<void> CartController::updateLineConfiguration(std::string lineId,
                                                          std::vector<CartModifierSelection> modifiers,
                                                          std::optional<std::string> note, double quantity,
                                                          std::optional<PosUnit> unit,
                                                          std::optional<std::int64_t> unitPriceOverrideMinor,
                                                          std::optional<PosVariant> variant) {
    const auto self = shared_from_this();
    PosCart current = _currentCart();
    PosCart next = current;
    const auto found = lineWithId(next.lines, lineId);
    if (found == next.lines.end()) {
        co_return;
    }
    CartLine& line = *found;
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
        _clampQuantityToStock(current, product, unitOf, variantOf, quantity, line.id, floor);
    const std::int64_t price = _resolveLineUnitPriceMinor(current, product, modifiers, unitOf, variantOf);

    line.variantId = variantId;
    line.variantName = variant ? std::optional<std::string>(variant->name) : std::nullopt;
    line.unitCode = unitCode;
    line.quantity = clamped;
    line.unitPriceMinor = unitPriceOverrideMinor.value_or(price);
    line.baseUnitPriceMinor = price;
    line.modifiers = std::move(modifiers);
    line.note = std::move(note);

    const std::string fingerprint = line.fingerprint();
    const auto twin = std::find_if(next.lines.begin(), next.lines.end(), [&](const CartLine& other) {
        return other.id != lineId && other.fingerprint() == fingerprint;
    });
    if (twin != next.lines.end()) {
        twin->quantity += clamped;
        next.lines.erase(lineWithId(next.lines, lineId));
    }
    dropEmptyLines(next.lines);
    QCoro::Task<void> persisting = _persistCartChange(std::move(next));
    co_await std::move(persisting);
}

QCoro::Task<void> CartController::resetPriceOverridesToCatalog() {
    const auto self = shared_from_this();
    PosCart current = _currentCart();
    PosCart next = current;
    bool changed = false;
    for (CartLine& line : next.lines) {
        const PosProduct& product = line.productSnapshot;
        const std::int64_t price =
            _resolveLineUnitPriceMinor(current, product, line.modifiers, unitByCode(product, line.unitCode),
                                       variantById(product, line.variantId));
        if (line.unitPriceMinor != price || line.baseUnitPriceMinor != price) {
            line.unitPriceMinor = price;
            line.baseUnitPriceMinor = price;
            changed = true;
        }
    }
    if (!changed) {
        co_return;
    }
    QCoro::Task<void> persisting = _persistCartChange(std::move(next));
    co_await std::move(persisting);
}

}  // namespace nelvo
