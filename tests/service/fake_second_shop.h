#pragma once

#include "fake_service.h"

namespace nelvo::test {

// A second shop beside ACME, unlike it where amounts are entered, priced and printed: "LOJA" trades
// in rand (two decimals), speaks Portuguese, and its VAT of 16 % is included in its prices. Its
// owner signs in with store code LOJA, credential "dona" (or dona@loja.test) and password
// "loja-owner-2025". Its records are its own: one branch in Mozambique, its tax profile and a
// small shelf of groceries priced in rand (kShelfSize products in three categories, stocked in
// that branch), and no customer, sale or drawer yet.
namespace second_shop {
inline constexpr const char* kTenant = "LOJA";
inline constexpr const char* kStore = "store-loja-main";
inline constexpr const char* kBranch = "branch-loja-baixa";
inline constexpr const char* kCredential = "dona";
inline constexpr const char* kPassword = "loja-owner-2025";
inline constexpr const char* kCurrency = "ZAR";
inline constexpr double kVatRate = 16;
inline constexpr const char* kVatProfile = "tax-loja-iva";
inline constexpr int kShelfSize = 6;
}  // namespace second_shop

void seedSecondShop(FakeService& service);

}  // namespace nelvo::test
