/*
 * Reads local sale data for callers, stores priced carts and asks the service for a checkout
 * preview. Product lists are reduced to one product per identity key and then stripped of costs
 * the current session may not see. Pricing, session and currency come from callbacks asked anew at
 * each call, and a missing callback has a fallback. A preview settles payments and totals first,
 * then builds the payload from that one result and converts the service's answer.
 */
#include "features/pos_core/data/repositories/pos_repository.h"

#include "core/access/access_control.h"
#include "core/text/unicode_trim.h"
#include "features/pos_core/data/datasources/pos_local_data_source.h"
#include "features/pos_core/data/datasources/pos_remote_data_source.h"
#include "features/pos_core/data/repositories/checkout_preview_reader.h"
#include "features/pos_core/data/repositories/sale_payload_builder.h"
#include "features/pos_core/domain/checkout_payment_calculator.h"
#include "features/pos_core/domain/pos_barcode_catalog.h"
#include "features/pos_core/domain/tax_profile_resolution.h"

#include <QString>

#include <set>
#include <unordered_map>

namespace nelvo {

PosRepository::PosRepository(PosRepositoryCollaborators collaborators) : c_(std::move(collaborators)) {}

CartPricingService PosRepository::pricingService() const {
    return c_.pricing ? c_.pricing() : CartPricingService::forCurrency(std::nullopt);
}

std::vector<PosProduct> PosRepository::gateCosts(std::vector<PosProduct> products) const {
    // A missing callback and a missing session both end as a null session for the permission
    // check, so the decision is made there and not here.
    const std::optional<AppSession> session = c_.currentSession ? c_.currentSession() : std::nullopt;
    if (canViewCosts(session ? &*session : nullptr)) {
        return products;
    }
    for (PosProduct& product : products) {
        // The flag goes down together with the amount, so a hidden cost can be told from a real
        // cost of 0.
        product.costMinor = 0;
        product.costVisible = false;
    }
    return products;
}

QCoro::Task<std::vector<PosProduct>> PosRepository::products(bool includeInactive, std::string storeId,
                                                             std::string query,
                                                             std::optional<std::string> categoryId) {
    QCoro::Task<std::vector<PosProduct>> reading =
        c_.local->readProducts(includeInactive, std::move(storeId), std::move(query), std::move(categoryId));
    std::vector<PosProduct> read = co_await std::move(reading);
    // Duplicates go first, so costs are cleared only on the products that stay; the choice between
    // duplicates does not look at costs.
    co_return gateCosts(_deduplicateProducts(std::move(read)));
}

QCoro::Task<std::vector<PosCategory>> PosRepository::categories(std::string storeId) {
    co_return co_await c_.local->readCategories(std::move(storeId));
}

QCoro::Task<std::vector<PosCustomer>> PosRepository::customers(bool includeInactive, std::string storeId) {
    co_return co_await c_.local->readCustomers(includeInactive, std::move(storeId));
}

QCoro::Task<std::vector<PosSaleRecord>> PosRepository::sales(std::string query, std::string storeId) {
    co_return co_await c_.local->readSales(std::move(query), std::move(storeId));
}

// An absent value and one of whitespace alone both become the empty string, so callers need a
// single emptiness test.
std::string PosRepository::_trimPayloadValue(const std::optional<std::string>& value) {
    return value ? std::string(trimUnicodeWhitespace(*value)) : std::string();
}

// Lower-casing goes through QString so that letters outside ASCII are folded too, which a
// byte-wise conversion of UTF-8 would not do.
std::string PosRepository::_normalizedValue(const std::optional<std::string>& value) {
    return QString::fromStdString(_trimPayloadValue(value)).toLower().toStdString();
}

// The first identity that is not blank decides: catalogue item, local reference code, SKU,
// barcode, then name with brand and category. The prefix keeps the kinds apart, so a SKU "a1"
// never meets a reference code "a1", and a product keyed by SKU is not compared with one keyed by
// barcode. The store is part of every key, so products of different stores are never merged.
std::string PosRepository::_productDeduplicationKey(const PosProduct& product) {
    const std::string& store = product.storeId;
    const std::string source = _normalizedValue(product.sourceType);
    if (const std::string id = _normalizedValue(product.centralCatalogItemId); !id.empty()) {
        return "catalog:" + store + ":" + source + ":" + id;
    }
    if (const std::string code = _normalizedValue(product.localReferenceCode); !code.empty()) {
        return "local-ref:" + store + ":" + source + ":" + code;
    }
    if (const std::string sku = _normalizedValue(product.sku); !sku.empty()) {
        return "sku:" + store + ":" + source + ":" + sku;
    }
    // Ordered by UTF-16 code units: compare as QStrings.
    std::set<QString> barcodes;
    auto add = [&](std::string_view code) {
        const std::string normalized = PosBarcodeCatalog::normalize(code);
        if (!normalized.empty()) {
            barcodes.insert(QString::fromStdString(normalized));
        }
    };
    add(product.primaryBarcode.value_or(""));
    for (const auto& code : product.barcodes) {
        add(code);
    }
    for (const auto& detail : product.barcodeDetails) {
        add(detail.barcode);
    }
    if (!barcodes.empty()) {
        // The smallest code stands for the whole set, so the order of listing does not matter:
        // codes normalized to "222" and "111" give the key of "111" whichever of them is the
        // primary one.
        return "barcode:" + store + ":" + barcodes.begin()->toStdString();
    }
    return "name:" + store + ":" + _normalizedValue(product.name) + ":" +
           _normalizedValue(product.brandName) + ":" + _normalizedValue(product.categoryId);
}

// Higher means more useful to keep. An active, sellable product with a SKU and two variants scores
// 16 + 8 + 4 + 2 = 30. The last term has no upper limit, so enough details, branch entries and
// variants can outweigh the active flag.
int PosRepository::_productDeduplicationScore(const PosProduct& product) {
    auto filled = [](const std::optional<std::string>& value) { return !_trimPayloadValue(value).empty(); };
    int score = 0;
    score += product.isActive ? 16 : 0;
    score += product.isSellable ? 8 : 0;
    score += filled(product.primaryBarcode) ? 4 : 0;
    score += filled(product.sku) ? 4 : 0;
    score += filled(product.localReferenceCode) ? 2 : 0;
    score += product.media.empty() ? 0 : 2;
    score += int(product.barcodeDetails.size() + product.branchSettings.size() + product.variants.size());
    return score;
}

// Compares by score, then by the later sync, then by the greater id, so two products with
// different ids give the same winner in either order. On a complete tie the kept one stays.
bool PosRepository::_preferProductDuplicate(const PosProduct& kept, const PosProduct& newcomer) {
    const int keptScore = _productDeduplicationScore(kept);
    const int newScore = _productDeduplicationScore(newcomer);
    if (keptScore != newScore) {
        return newScore > keptScore;
    }
    auto millis = [](const PosProduct& p) {
        // A product that was never synced counts as time 0 and so loses to one synced since the
        // epoch.
        return p.lastSyncedAt ? p.lastSyncedAt->millisecondsSinceEpoch() : 0;
    };
    if (millis(kept) != millis(newcomer)) {
        return millis(newcomer) > millis(kept);
    }
    return QString::fromStdString(newcomer.id) > QString::fromStdString(kept.id);
}

std::vector<PosProduct> PosRepository::_deduplicateProducts(std::vector<PosProduct> products) {
    if (products.size() <= 1) {
        return products;
    }
    std::vector<PosProduct> kept;
    kept.reserve(products.size());
    std::unordered_map<std::string, std::size_t> placeOfKey;
    for (PosProduct& product : products) {
        std::string key = _productDeduplicationKey(product);
        // The key remembers the place in the result. A better duplicate takes over the place of
        // the one it replaces, so the reading order survives: A1, B, A2 with A2 preferred gives
        // A2, B.
        const auto [place, added] = placeOfKey.try_emplace(std::move(key), kept.size());
        if (added) {
            kept.push_back(std::move(product));
        } else if (_preferProductDuplicate(kept[place->second], product)) {
            kept[place->second] = std::move(product);
        }
    }
    return kept;
}

namespace {

bool isBlank(const std::optional<std::string>& value) {
    return !value || trimUnicodeWhitespace(*value).empty();
}

std::optional<std::string> sessionId(const std::optional<WorkspaceContextSnapshot>& scope) {
    return scope ? std::optional<std::string>(scope->id) : std::nullopt;
}

// The cart with the session's store and branch where its own are blank.
PosCart resolvedCheckoutCart(PosCart cart, const AppSession& session, const CartTotals& totals) {
    // Blank covers whitespace as well as an absent value. If the session has no store either, the
    // cart's store becomes none.
    if (isBlank(cart.storeId)) {
        cart.storeId = sessionId(session.store);
    }
    if (isBlank(cart.branchId)) {
        cart.branchId = sessionId(session.branch);
    }
    cart.totals = totals;
    cart.updatedAt = DateTime::now();
    return cart;
}

}  // namespace

// Takes its own copy of the cart, so the caller's cart keeps its id and totals; the returned one
// is what was handed to the store.
QCoro::Task<PosCart> PosRepository::persistCart(PosCart cart, std::string storageId) {
    cart.id = std::move(storageId);
    cart.totals = pricingService().calculate(cart);
    cart.updatedAt = DateTime::now();
    // The cart is passed without a move because it is returned below. An exception from the write
    // reaches the caller in place of a cart.
    QCoro::Task<void> saving = c_.local->saveCart(cart);
    co_await std::move(saving);
    co_return cart;
}

QCoro::Task<PosCheckoutPreview> PosRepository::previewCheckout(PosCart cart, std::string documentType,
                                                               std::vector<CartPayment> payments,
                                                               AppSession session,
                                                               std::vector<PosTaxProfile> taxProfiles) {
    // Debt needs both a customer on the cart and the session's credit permission; an anonymous
    // cart must be covered by its payments whoever is signed in.
    const bool allowDebt = cart.customer.has_value() && canUseCredit(session);
    // The cart has not been given the session's store yet, so the same fallback is applied here;
    // otherwise the fee's tax profile would be looked up without a store.
    const std::optional<std::string> feeStore =
        isBlank(cart.storeId) ? sessionId(session.store) : cart.storeId;
    const std::optional<PosTaxProfile> feeProfile = resolveDefaultTaxProfile(
        taxProfiles, feeStore ? std::optional<std::string_view>(*feeStore) : std::nullopt);
    // Settling finishes before the first await and uses the unmoved cart; it yields both the
    // payments and the totals sent below, so the two belong to the same calculation.
    const CheckoutPaymentResolution settled =
        CheckoutPaymentCalculator(pricingService())
            .settle(cart, payments, allowDebt, feeProfile, [&taxProfiles](const PosProduct& product) {
                return resolveEffectiveTaxProfile(product, taxProfiles);
            });
    std::optional<std::string> currency;
    if (c_.readStoreCurrency) {
        QCoro::Task<std::optional<std::string>> readingCurrency = c_.readStoreCurrency();
        currency = co_await std::move(readingCurrency);
    }
    // The cart is moved from here on, so later steps must use the resolved one. Its totals are the
    // settled ones, not those it arrived with.
    const PosCart resolved = resolvedCheckoutCart(std::move(cart), session, settled.totals);
    Json payload = buildSalePayload({.cart = resolved,
                                     .currencyCode = currency,
                                     .documentType = documentType,
                                     .payments = settled.payments,
                                     .session = &session,
                                     .taxProfiles = taxProfiles,
                                     .totals = settled.totals,
                                     .soldAt = DateTime::now()});
    QCoro::Task<Json> asking = c_.remote->previewSale(std::move(payload));
    const Json data = co_await std::move(asking);
    co_return checkoutPreviewFromApi(data);
}

}  // namespace nelvo
