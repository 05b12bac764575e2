#pragma once

#include "core/format/format_context.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/pos_cart.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// One sold line on its way back into a cart: the review edits the last four fields.
struct RestoreLineDraft {
    CartLine line{};
    std::optional<PosProduct> product{};
    bool selected = false;
    double quantity = 0;
    std::optional<std::string> variantId{};
    std::optional<std::string> unitCode{};
};

// The name of a product or variant in the language of `languageCode`, else in English, else its
// plain name.
template <class Model>
std::string restoreDisplayName(const Model& model, const QString& languageCode);

std::vector<PosVariant> activeVariants(const PosProduct& product);
std::vector<PosUnit> enabledUnits(const PosProduct& product);
std::optional<std::string> initialVariantId(const CartLine& line, const std::optional<PosProduct>& product);
std::optional<std::string> initialUnitCode(const CartLine& line, const std::optional<PosProduct>& product);
RestoreLineDraft makeRestoreLineDraft(const CartLine& line, std::optional<PosProduct> product);

// The judgement of one draft against the current catalogue and the lines restored before it.
struct RestoreLineAssessment {
    RestoreLineDraft draft{};
    std::optional<PosVariant> variant{};
    std::optional<PosUnit> unit{};
    // None: no stock limit.
    std::optional<double> availableQuantity{};
    std::int64_t unitPriceMinor = 0;
    bool missingProduct = false;
    bool unavailable = false;
    bool stockExhausted = false;
    bool requiresVariant = false;
    bool requiresUnit = false;
    bool invalidQuantity = false;
    bool exceedsStock = false;
    bool configurationChanged = false;
    bool priceChanged = false;
    // Only for a selected line that is ready.
    std::optional<CartLine> previewLine{};

    const std::optional<PosProduct>& product() const { return draft.product; }
    bool isBlocked() const { return missingProduct || unavailable || stockExhausted; }
    bool isReady() const {
        return !isBlocked() && !requiresVariant && !requiresUnit && !invalidQuantity && !exceedsStock;
    }
};

// What the review is judged in: the cart's store and branch, the next checkout's document type and
// the language product names are shown in.
struct RestoreReviewContext {
    CartPricingService pricing{};
    // The store's tax profiles, so the review's total is the cart's total with its taxes.
    std::vector<PosTaxProfile> taxProfiles{};
    std::optional<std::string> storeId{};
    std::optional<std::string> branchId{};
    std::string documentType = "sale";
    QString languageCode{};
};

RestoreLineAssessment assessRestoreDraft(const RestoreLineDraft& draft, const PosCart& preview,
                                         const CartPricingService& pricing, std::string_view documentType,
                                         const QString& languageCode = {});

struct RestoreReviewSnapshot {
    // One per draft, same order.
    std::vector<RestoreLineAssessment> assessments{};
    PosCart previewCart{};
};

// Each draft judged against the preview cart of the ready lines before it, so lines of one stock
// item share what is left; the preview cart's totals computed at the end.
RestoreReviewSnapshot buildRestoreReviewSnapshot(const std::vector<RestoreLineDraft>& drafts,
                                                 const RestoreReviewContext& context);

// One line the review hands back to be added to a fresh cart.
struct RestoreCartSelection {
    // As sold: its modifiers, note and discount travel with it.
    CartLine line{};
    PosProduct product{};
    std::optional<PosVariant> variant{};
    std::optional<PosUnit> unit{};
    double quantity = 0;
};

struct RestoreCartReviewResult {
    std::vector<RestoreCartSelection> selections{};
};

// The selected, ready lines of a snapshot, in line order, with the quantities of their drafts.
RestoreCartReviewResult restoreSelectionsOf(const RestoreReviewSnapshot& snapshot);

// What the review counts on every redraw.
struct RestoreReviewCounts {
    int ready = 0;
    int needReview = 0;
    int unavailable = 0;
    int selectedReady = 0;
    int selectedNotReady = 0;

    bool canRestore() const { return selectedReady > 0 && selectedNotReady == 0; }
};
RestoreReviewCounts restoreReviewCounts(const RestoreReviewSnapshot& snapshot);

enum class RestoreStatusTone { neutral, ready, warning, blocked };

// The status a line shows, the first that applies.
enum class RestoreStatus {
    missing,
    unavailable,
    outOfStock,
    selectVariant,
    selectUnit,
    enterQuantity,
    adjustQuantity,
    refreshed,
    ready,
    skipped,
};

RestoreStatus restoreStatusOf(const RestoreLineAssessment& assessment);
RestoreStatusTone restoreStatusTone(RestoreStatus status);

// The short facts under a line ("Available now: 3 • Current price: 12.00 (was 10.00)"), empty
// when there is nothing to say. Fixed English.
QString restoreAssessmentMeta(const RestoreLineAssessment& assessment, const FormatContext& format);

}  // namespace nelvo
