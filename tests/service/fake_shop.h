#pragma once

#include "fake_service.h"

#include <QDateTime>

#include <optional>
#include <string>

// The one shop behind the routes: stock rows per branch and variant with their movements, the sale
// records that pushed sales become, refunds and voids that give stock back, customers' debts and
// the drawer's expected cash. Routes change the shop only through these functions, so a change
// made through one route shows in every other route that reads the same records.

namespace nelvo::test {

// state()["shop"]: "now" (ISO text; when set, the shop's clock for stamps and day figures),
// "next_id" and "last_touch_ms" (the last stamp given to a record for delta pulls).
Json& fakeShop(FakeService& service);
QDateTime fakeShopNow(FakeService& service);
std::string fakeShopId(FakeService& service, const std::string& prefix);

// A stored figure: missing, null or not a number counts as 0.
double fakeNumber(const Json& record, const char* key);
std::string fakeText(const Json& record, const char* key);

// The record with that "id" in `list`, or null. The pointer lasts until `list` or an object above
// it gains a member.
Json* fakeFindById(Json& list, const std::string& id);

// Stamps a copy of the record as changed now in state()["sync"]["records"][resource], so a delta
// pull brings it ("products", "customers", "categories", "inventory" for stock rows).
void fakeTouchRecord(FakeService& service, const std::string& resource, const Json& record);

struct FakeStockChange {
    std::string storeId;
    std::string branchId;
    std::string productId;
    std::string variantId;  // empty: the product's own row
    double quantity = 0;    // above 0 comes in, below 0 goes out
    std::string type;       // the movement type: "sale", "refund", "purchase_receipt", ...
    std::string reference;  // the record that moved the stock
};

// Moves stock: the row of the product (and variant) in the branch, made at 0 when missing, its
// status, a movement, and the product's own stock figures.
void fakeChangeStock(FakeService& service, const FakeStockChange& change);
// Sets a row's quantity to `counted` (a stock-take), as a change of the difference.
void fakeCountStock(FakeService& service, FakeStockChange change, double counted);
// The row's on-hand quantity, 0 when the product has none in the branch.
double fakeOnHand(FakeService& service, const std::string& branchId, const std::string& productId,
                  const std::string& variantId = {});
// The product's stock figures follow its rows: "stock_on_hand" is the sum over every branch, a
// variant's the sum of its rows, a branch setting's the rows of its branch. Stamps the product.
void fakeRefreshProductStock(FakeService& service, const std::string& productId);
// The product as a branch sees it: "stock_on_hand" (and each variant's) is the stock of that
// branch's rows, as the sale screen of a till in that branch counts it; a product without rows
// there keeps the figures of its record.
Json fakeProductInBranch(FakeService& service, Json product, const std::string& branchId);
// The branch a request works in: the body's or query's "branch_id", else the signed-in tenant's own.
std::string fakeRequestBranch(FakeService& service, const FakeRequest& request);
// A stock row at 0 in every branch of the product's store, for a product just made.
void fakeAddStockRows(FakeService& service, const Json& product);

// The stock status of an on-hand quantity against the row's levels.
std::string fakeStockStatus(const Json& row);

// The branches of a store, the signed-in tenant's own branch among them.
Json& fakeBranches(FakeService& service);
void fakeEnsureTenantBranch(FakeService& service, const Json& tenant);
std::string fakeBranchName(FakeService& service, const std::string& branchId);

// A pushed sale becomes the sale record under state()["sale_records"]["sales"][saleId]: its lines
// (ids "<sale id>-line-<n>") and totals priced as the preview prices them; stock leaves the branch,
// the open drawer of the branch counts its cash, and a credit payment raises the customer's debt.
void fakeRecordSale(FakeService& service, const std::string& saleId, const std::string& saleNumber,
                    const Json& payload);
// Refunds lines of a stored sale ({"sale_line_item_id", "quantity"}): stock comes back, the
// lines' "refunded_quantity" rise, the refunded money leaves the drawer (cash) or the debt
// (credit). Answers the refund record, or the message of why it cannot be made.
struct FakeRefundOutcome {
    std::optional<Json> refund;
    std::string error;
};
FakeRefundOutcome fakeRefundSale(FakeService& service, const std::string& saleId, const Json& lineItems,
                                 const Json& reason, const Json& reversalReference);
// Voids a stored sale: what was not refunded comes back to stock, drawer and debt. Answers the
// message of why it cannot, or empty.
std::string fakeVoidSale(FakeService& service, const std::string& saleId, const Json& reason);

// state()["cash_sessions"] with its members made: "sessions", "seen_references", "fail".
Json& fakeCashState(FakeService& service);
// The open drawer session of a branch, or null.
Json* fakeOpenCashSession(FakeService& service, const std::string& branchId);
// The session's expected cash: its float, the cash of its sales less cash refunds, its movements
// (and the figures a test set in state()["cash_sessions"]["cash_sales"] / ["cash_refunds"]).
double fakeExpectedCash(FakeService& service, const Json& session);

// The balances the service derives from what a customer owes and has paid ahead; a saved customer
// never keeps the ones it was sent.
void fakeDeriveCustomerBalances(Json& customer);
// Adds `amount` (major units, below 0 pays it back) to a customer's debt and stamps the customer.
void fakeChangeDebt(FakeService& service, const std::string& customerId, double amount);

}  // namespace nelvo::test
