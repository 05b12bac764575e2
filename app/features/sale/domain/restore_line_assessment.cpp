/*
 * Judges sold lines against the current catalogue before they go back into a cart. Each line first
 * becomes a draft with a preselected variant and unit. buildRestoreReviewSnapshot then assesses
 * the drafts in order against a preview cart that grows with each selected, ready line, so draft
 * order decides which line gets scarce stock. Status, counts, selections and the meta text are
 * read from the finished assessments. Nothing is kept between calls, so an edited draft needs a
 * newly built snapshot.
 */
#include "features/sale/domain/restore_line_assessment.h"

#include "core/format/charged_money.h"
#include "core/format/number_format.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/domain/local_cart_totals.h"

#include <QStringList>

#include <cmath>

namespace nelvo {
namespace {

// The result points into the product's own branch settings and is valid only as long as that list.
// Null means no branch is set or it has no entry, which assessRestoreDraft takes as no branch
// restriction.
const PosBranchAvailability* branchEntry(const PosProduct& product,
                                         const std::optional<std::string>& branchId) {
    if (!branchId || branchId->empty()) {
        return nullptr;
    }
    for (const PosBranchAvailability& entry : product.branchSettings) {
        if (entry.branchId == *branchId) {
            return &entry;
        }
    }
    return nullptr;
}

// An inactive variant gives null just like an unknown id, so callers cannot tell the two apart.
const PosVariant* activeVariantById(const PosProduct& product, const std::optional<std::string>& id) {
    if (!id) {
        return nullptr;
    }
    for (const PosVariant& variant : product.variants) {
        if (variant.isActive && variant.id == *id) {
            return &variant;
        }
    }
    return nullptr;
}

const PosUnit* enabledUnitByCode(const PosProduct& product, const std::optional<std::string>& code) {
    if (!code) {
        return nullptr;
    }
    for (const PosUnit& unit : product.units) {
        if (unit.isEnabled && unit.code == *code) {
            return &unit;
        }
    }
    return nullptr;
}

}  // namespace

template <class Model>
std::string restoreDisplayName(const Model& model, const QString& languageCode) {
    // "pt_BR" and "pt-BR" read the "pt" name; an empty name counts as none.
    const std::string code =
        languageCode.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower().toStdString();
    // With "de_AT" this tries "de", then "en", then the plain name. An empty language code goes
    // straight to English.
    for (const std::string& key : {code, std::string("en")}) {
        if (key.empty()) {
            continue;
        }
        const std::optional<std::string> text = model.localizedName.value(key);
        if (text && !text->empty()) {
            return *text;
        }
    }
    return model.name;
}
// The template's body is in this source file, so each model type used from other files needs an
// instantiation here, or the program fails to link.
template std::string restoreDisplayName(const PosProduct&, const QString&);
template std::string restoreDisplayName(const PosVariant&, const QString&);

std::vector<PosVariant> activeVariants(const PosProduct& product) {
    std::vector<PosVariant> variants;
    for (const PosVariant& variant : product.variants) {
        if (variant.isActive) {
            variants.push_back(variant);
        }
    }
    return variants;
}

std::vector<PosUnit> enabledUnits(const PosProduct& product) {
    std::vector<PosUnit> units;
    for (const PosUnit& unit : product.units) {
        if (unit.isEnabled) {
            units.push_back(unit);
        }
    }
    return units;
}

std::optional<std::string> initialVariantId(const CartLine& line, const std::optional<PosProduct>& product) {
    // Without a product there is nothing to check against, so the sold id is kept as it is.
    if (!product) {
        return line.variantId;
    }
    const std::vector<PosVariant> active = activeVariants(*product);
    if (active.empty()) {
        return std::nullopt;
    }
    if (activeVariantById(*product, line.variantId)) {
        return line.variantId;
    }
    // A single active variant leaves no choice, so it replaces a sold one that is gone. With two
    // or more the result is none, and the assessment then asks for a variant.
    if (active.size() == 1) {
        return active.front().id;
    }
    return std::nullopt;
}

std::optional<std::string> initialUnitCode(const CartLine& line, const std::optional<PosProduct>& product) {
    if (!product) {
        return line.unitCode;
    }
    const std::vector<PosUnit> units = enabledUnits(*product);
    if (units.empty()) {
        return std::nullopt;
    }
    // The first of these that is still enabled wins: sold in "box", now disabled, with an enabled
    // sale unit "pcs" gives "pcs".
    for (const std::optional<std::string>& preferred :
         {line.unitCode, product->saleUnitCode, product->baseUnitCode}) {
        if (const PosUnit* unit = enabledUnitByCode(*product, preferred)) {
            return unit->code;
        }
    }
    // Unlike variants, units fall back to the first enabled one even when there are several, so a
    // freshly made draft does not start out asking for a unit.
    return units.front().code;
}

RestoreLineDraft makeRestoreLineDraft(const CartLine& line, std::optional<PosProduct> product) {
    RestoreLineDraft draft;
    draft.line = line;
    draft.selected = line.quantity > 0;
    draft.quantity = line.quantity;
    // Both initial choices read the product, so they must come before it is moved into the draft.
    draft.variantId = initialVariantId(line, product);
    draft.unitCode = initialUnitCode(line, product);
    draft.product = std::move(product);
    return draft;
}

RestoreLineAssessment assessRestoreDraft(const RestoreLineDraft& draft, const PosCart& preview,
                                         const CartPricingService& pricing, std::string_view documentType,
                                         const QString& languageCode) {
    RestoreLineAssessment a;
    a.draft = draft;
    a.invalidQuantity = draft.quantity <= 0;
    // Nothing further can be judged without a product: the price stays 0, the changed flags stay
    // false and no preview line is made.
    if (!draft.product) {
        a.missingProduct = true;
        a.availableQuantity = 0.0;
        return a;
    }
    const PosProduct& product = *draft.product;
    // These pointers refer into the draft's product, so the assessment stores copies of the
    // variant and unit rather than the pointers.
    const PosBranchAvailability* availability = branchEntry(product, preview.branchId);
    const PosVariant* variant = activeVariantById(product, draft.variantId);
    const PosUnit* unit = enabledUnitByCode(product, draft.unitCode);
    if (variant) {
        a.variant = *variant;
    }
    if (unit) {
        a.unit = *unit;
    }

    const bool hasVariants = !product.variants.empty();
    const bool hasUnits = !product.units.empty();
    // A product whose variants or units are all switched off counts as unavailable, not as needing
    // a choice, because no choice could make the line ready. A branch without an entry does not
    // block.
    a.unavailable = !product.isActive || !product.isSellable ||
                    (availability && (!availability->isActive || !availability->isSellable)) ||
                    (hasVariants && activeVariants(product).empty()) ||
                    (hasUnits && enabledUnits(product).empty());
    a.requiresVariant = !a.unavailable && hasVariants && !variant;
    a.requiresUnit = !a.unavailable && hasUnits && !unit;

    // Stock is asked for only once variant and unit are settled, since the scope is built from
    // them. For a document type that does not affect stock, the available quantity stays empty,
    // meaning no limit.
    if (!a.unavailable && !a.requiresVariant && !a.requiresUnit &&
        checkoutDocumentTypeAffectsStock(documentType)) {
        StockScope scope;
        scope.branch = availability;
        scope.unit = unit;
        scope.variant = variant;
        const std::optional<double> left = pricing.maxAvailableQuantity(preview, product, scope);
        if (left && std::isfinite(*left)) {
            a.availableQuantity = left;
            if (*left > 0) {
                // The small tolerance absorbs floating-point error: with 3 left, 3.0000005 still
                // fits and 3.00001 exceeds.
                a.exceedsStock = draft.quantity > *left + 0.000001;
            } else {
                // With 0 or less left the line is blocked whatever its quantity, so exceedsStock
                // stays false.
                a.stockExhausted = true;
            }
        }
    }

    // The entries found are compared, not the draft's ids, so an id that matched nothing counts as
    // none and differs from a sold id.
    const std::optional<std::string> chosenVariantId = variant ? std::optional(variant->id) : std::nullopt;
    const std::optional<std::string> chosenUnitCode = unit ? std::optional(unit->code) : std::nullopt;
    a.configurationChanged = chosenVariantId != draft.line.variantId || chosenUnitCode != draft.line.unitCode;

    if (!a.unavailable && !a.requiresVariant && !a.requiresUnit) {
        // The price is worked out anew with the sold line's modifiers.
        a.unitPriceMinor =
            pricing.lineUnitPriceMinor(product, availability, draft.line.modifiers, unit, variant);
    }
    a.priceChanged = a.unitPriceMinor != draft.line.unitPriceMinor;

    // Apart from the selection, these are the conditions of isReady(). A new blocking flag has to
    // be added in both places, or the preview cart and the ready count drift apart.
    if (draft.selected && !a.unavailable && !a.requiresVariant && !a.requiresUnit && !a.invalidQuantity &&
        !a.stockExhausted && !a.exceedsStock) {
        // Starting from a copy of the sold line keeps whatever is not overwritten below, such as
        // its modifiers.
        CartLine line = draft.line;
        line.id = "restore-preview-" + draft.line.id;
        line.productName = restoreDisplayName(product, languageCode);
        // The variant's own code comes first and the product's fills in when the variant has none;
        // the barcode follows the same rule.
        line.sku = variant && variant->sku ? variant->sku : product.sku;
        line.barcode = variant && variant->barcode ? variant->barcode : product.primaryBarcode;
        line.variantId = chosenVariantId;
        line.variantName = variant ? std::optional(restoreDisplayName(*variant, languageCode)) : std::nullopt;
        if (unit) {
            line.unitCode = unit->code;
        } else if (!line.unitCode) {
            // Reached only when no unit was found and the line was sold without a code; a sold
            // code is otherwise kept.
            line.unitCode = product.saleUnitCode ? product.saleUnitCode : product.baseUnitCode;
        }
        line.quantity = draft.quantity;
        line.unitPriceMinor = a.unitPriceMinor;
        line.baseUnitPriceMinor = a.unitPriceMinor;
        line.productSnapshot = product;
        a.previewLine = std::move(line);
    }
    return a;
}

RestoreReviewSnapshot buildRestoreReviewSnapshot(const std::vector<RestoreLineDraft>& drafts,
                                                 const RestoreReviewContext& context) {
    RestoreReviewSnapshot snapshot;
    PosCart& cart = snapshot.previewCart;
    cart = PosCart::empty("restore-review");
    // The branch must be set before the loop, because each assessment looks up its branch entry
    // through the preview cart.
    cart.storeId = context.storeId;
    cart.branchId = context.branchId;
    snapshot.assessments.reserve(drafts.size());
    for (const RestoreLineDraft& draft : drafts) {
        RestoreLineAssessment assessment =
            assessRestoreDraft(draft, cart, context.pricing, context.documentType, context.languageCode);
        // Only selected, ready lines join the cart and use up stock. With 5 in stock and drafts of
        // 3 and 4 of one item, the first joins and the second finds 2 left, so it exceeds.
        if (assessment.previewLine) {
            cart.lines.push_back(*assessment.previewLine);
        }
        snapshot.assessments.push_back(std::move(assessment));
    }
    const std::optional<std::string_view> store =
        cart.storeId ? std::optional<std::string_view>(*cart.storeId) : std::nullopt;
    // Totals are computed once, after the last line has joined.
    cart.totals = localCartTotals(context.pricing, cart, context.taxProfiles, store);
    return snapshot;
}

RestoreCartReviewResult restoreSelectionsOf(const RestoreReviewSnapshot& snapshot) {
    RestoreCartReviewResult result;
    for (const RestoreLineAssessment& a : snapshot.assessments) {
        if (!a.draft.selected || !a.isReady() || !a.draft.product) {
            continue;
        }
        // The sold line is handed back, not the preview line, so the preview id and the refreshed
        // price stay out of the selection.
        result.selections.push_back(
            RestoreCartSelection{a.draft.line, *a.draft.product, a.variant, a.unit, a.draft.quantity});
    }
    return result;
}

RestoreReviewCounts restoreReviewCounts(const RestoreReviewSnapshot& snapshot) {
    RestoreReviewCounts counts;
    for (const RestoreLineAssessment& a : snapshot.assessments) {
        // Ready, unavailable and needReview exclude each other and add up to the number of
        // assessments. The selected counts cut across them: a blocked line left selected counts as
        // selectedNotReady and makes canRestore() false.
        const bool ready = a.isReady();
        counts.ready += ready ? 1 : 0;
        counts.unavailable += a.isBlocked() ? 1 : 0;
        counts.needReview += !a.isBlocked() && !ready ? 1 : 0;
        if (a.draft.selected) {
            (ready ? counts.selectedReady : counts.selectedNotReady) += 1;
        }
    }
    return counts;
}

// The order of the tests is the priority. A line with exhausted stock and quantity 0 shows
// outOfStock, and an unselected line still shows its problem; skipped is left for unselected lines
// that are otherwise ready.
RestoreStatus restoreStatusOf(const RestoreLineAssessment& a) {
    if (a.missingProduct) {
        return RestoreStatus::missing;
    }
    if (a.unavailable) {
        return RestoreStatus::unavailable;
    }
    if (a.stockExhausted) {
        return RestoreStatus::outOfStock;
    }
    if (a.requiresVariant) {
        return RestoreStatus::selectVariant;
    }
    if (a.requiresUnit) {
        return RestoreStatus::selectUnit;
    }
    if (a.invalidQuantity) {
        return RestoreStatus::enterQuantity;
    }
    if (a.exceedsStock) {
        return RestoreStatus::adjustQuantity;
    }
    if (a.draft.selected) {
        return a.configurationChanged || a.priceChanged ? RestoreStatus::refreshed : RestoreStatus::ready;
    }
    return RestoreStatus::skipped;
}

RestoreStatusTone restoreStatusTone(RestoreStatus status) {
    // There is no default case, so a compiler can warn when a new status is not given a tone.
    switch (status) {
        case RestoreStatus::missing:
        case RestoreStatus::unavailable:
        case RestoreStatus::outOfStock:
            return RestoreStatusTone::blocked;
        case RestoreStatus::selectVariant:
        case RestoreStatus::selectUnit:
        case RestoreStatus::enterQuantity:
        case RestoreStatus::adjustQuantity:
            return RestoreStatusTone::warning;
        case RestoreStatus::refreshed:
        case RestoreStatus::ready:
            return RestoreStatusTone::ready;
        case RestoreStatus::skipped:
            break;
    }
    return RestoreStatusTone::neutral;
}

QString restoreAssessmentMeta(const RestoreLineAssessment& a, const FormatContext& format) {
    QStringList parts;
    if (a.availableQuantity) {
        parts << QStringLiteral("Available now: ") + formatQuantity(format, *a.availableQuantity);
    }
    // A price of 0 also stands for a line that could not be priced, so the old price is left out
    // with it.
    if (a.unitPriceMinor > 0) {
        QString price = QStringLiteral("Current price: ") + formatSaleMinor(format, a.unitPriceMinor);
        if (a.priceChanged) {
            price += QStringLiteral(" (was ") + formatSaleMinor(format, a.draft.line.unitPriceMinor) +
                     QStringLiteral(")");
        }
        parts << price;
    }
    if (a.configurationChanged) {
        parts << QStringLiteral("Selection updated to the current catalog");
    }
    return parts.join(QStringLiteral(" • "));
}

}  // namespace nelvo
