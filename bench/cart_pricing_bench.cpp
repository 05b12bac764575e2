/*
 * Times the pricing of one 200-line cart, first with each line's tax profile already in its
 * product snapshot, then with a resolver called to supply it. Both benchmarks build the cart, the
 * pricing service and the options before their loops, so the timed work is the calculation alone.
 * They share one fixed list of profiles, from which the cart's lines take theirs by index.
 */
#include "features/products/domain/tax_profile_resolution.h"
#include "features/sale/domain/cart_pricing_service.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace nelvo;

// The id doubles as code and name, and only the id "vat" makes a default profile, so a list of
// distinct ids has at most one default.
PosTaxProfile profile(const std::string& id, double rate, bool inclusive) {
    PosTaxProfile p;
    p.id = id;
    p.storeId = "store-1";
    p.code = id;
    p.name = id;
    p.rate = rate;
    p.isInclusive = inclusive;
    p.isDefault = id == "vat";
    return p;
}

const std::vector<PosTaxProfile>& profiles() {
    // Built on the first call and then shared, so the resolver gets a reference in the timed loop
    // instead of making three profiles again.
    static const std::vector<PosTaxProfile> list = {profile("vat", 16.5, true), profile("excise", 10, false),
                                                    profile("zero", 0, false)};
    return list;
}

// A busy counter cart: 200 lines, a third with line discounts, every product taxed (inclusive,
// exclusive or zero-rated), an order discount and two fees, one of them taxable.
PosCart bigCart() {
    PosCart cart;
    cart.id = "active-cart";
    for (int i = 0; i < 200; ++i) {
        CartLine line;
        line.id = "line-" + std::to_string(i);
        line.productId = "prod-" + std::to_string(i);
        line.productName = "Product " + std::to_string(i);
        line.quantity = 1 + (i % 7) * 0.25;
        line.unitPriceMinor = 150 + i * 37;
        line.baseUnitPriceMinor = line.unitPriceMinor;
        if (i % 3 == 0) {
            CartDiscount d;
            d.type = i % 2 == 0 ? "percentage" : "fixed";
            d.valuePercent = 5;
            d.valueMinor = 50;
            line.discount = d;
        }
        line.productSnapshot.edit().id = line.productId;
        line.productSnapshot.edit().storeId = "store-1";
        line.productSnapshot.edit().name = line.productName;
        line.productSnapshot.edit().priceMinor = line.unitPriceMinor;
        // The same i % 3 as the discounts above, so every line discount falls on the inclusive
        // "vat" profile and none on the other two.
        line.productSnapshot.edit().taxProfileId = profiles()[i % 3].id;
        line.productSnapshot.edit().taxProfile = profiles()[i % 3];
        cart.lines.push_back(std::move(line));
    }
    CartDiscount order;
    order.type = "percentage";
    order.valuePercent = 2.5;
    cart.orderDiscount = order;
    CartFee delivery;
    delivery.name = "Delivery";
    delivery.amountMinor = 1500;
    delivery.isTaxable = true;
    CartFee service;
    service.name = "Service";
    service.calculationMethod = "percentage";
    service.percent = 3;
    cart.fees = {delivery, service};
    return cart;
}

void BM_PriceCart200Lines(benchmark::State& state) {
    const PosCart cart = bigCart();
    const CartPricingService pricing = CartPricingService::forCurrency("USD");
    CartPricingOptions options;
    options.feeTaxProfile = profiles()[0];
    for (auto _ : state) {
        CartTotals totals = pricing.calculate(cart, options);
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(BM_PriceCart200Lines)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// As the sale repository prices: every line's profile resolved over the store's profiles.
void BM_PriceCart200LinesWithResolver(benchmark::State& state) {
    PosCart cart = bigCart();
    for (CartLine& line : cart.lines) {
        // Only the embedded profile goes; taxProfileId stays in the product that is handed to the
        // resolver.
        line.productSnapshot.edit().taxProfile.reset();
    }
    const CartPricingService pricing = CartPricingService::forCurrency("USD");
    CartPricingOptions options;
    options.feeTaxProfile = resolveDefaultTaxProfile(profiles(), "store-1");
    options.resolveTaxProfile = [](const PosProduct& product) {
        return resolveEffectiveTaxProfile(product, profiles());
    };
    for (auto _ : state) {
        CartTotals totals = pricing.calculate(cart, options);
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(BM_PriceCart200LinesWithResolver)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
