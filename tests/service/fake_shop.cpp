/*
 * Keeps the books of a shop inside the fake service's JSON state: stock rows and movements, cash
 * drawers, customer debt, sale records and the copies that sync hands out. Recording, refunding
 * and voiding a sale share the same helpers: fakeChangeStock moves the goods, addToDrawer the cash
 * and fakeChangeDebt the credit. Stock and debt changes then go through fakeTouchRecord, which
 * puts a freshly stamped copy into the sync list of the resource. Everything works on
 * service.state(), the state of the tenant being served, and the accessors create the members they
 * need on first use. Pointers and references handed out lead into that state, so they hold only
 * until the list or object around them grows.
 */
#include "fake_shop.h"

#include "fake_catalog.h"
#include "fake_list_index.h"
#include "fake_operations.h"
#include "fake_sale_pricing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace nelvo::test {

// Gives the "shop" member of the current tenant's state, repaired first: anything but an object
// there is replaced by an empty one.
Json& fakeShop(FakeService& service) {
    Json& shop = service.state()["shop"];
    if (!shop.is_object()) {
        shop = Json::object();
    }
    // Both counters are made before the reference leaves, so code that holds one of them
    // (nextStamp, fakeShopId) can call back into this method without a new member moving it. A
    // counter that is not an integer restarts at 0, which keeps get<std::int64_t>() from throwing.
    for (const char* counter : {"next_id", "last_touch_ms"}) {
        if (!shop[counter].is_number_integer()) {
            shop[counter] = 0;
        }
    }
    return shop;
}

// A valid "now" text in the shop freezes the clock for everything that asks here; when it is
// absent or cannot be parsed, the system clock is used. The result is in UTC either way.
QDateTime fakeShopNow(FakeService& service) {
    const QDateTime fixed =
        QDateTime::fromString(QString::fromStdString(fakeText(fakeShop(service), "now")), Qt::ISODateWithMs);
    return fixed.isValid() ? fixed.toUTC() : QDateTime::currentDateTimeUtc();
}

// One counter serves every prefix, so numbers do not repeat between kinds: in a new shop the first
// stock row is "stock-1" and the movement after it "move-2". The counter is raised before it is
// read, so numbering starts at 1.
std::string fakeShopId(FakeService& service, const std::string& prefix) {
    Json& counter = fakeShop(service)["next_id"];
    counter = counter.get<std::int64_t>() + 1;
    return prefix + std::to_string(counter.get<std::int64_t>());
}

// Reads a number leniently: a record that is no object, a missing key and a value of another type
// all give 0. A number sent as text, such as "5", therefore counts as 0.
double fakeNumber(const Json& record, const char* key) {
    if (!record.is_object()) {
        return 0;
    }
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<double>() : 0.0;
}

// The text counterpart of fakeNumber. JSON null reads as an empty string, which is how a row
// stored with a null variant id compares equal to a change that names no variant.
std::string fakeText(const Json& record, const char* key) {
    if (!record.is_object()) {
        return {};
    }
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Searches in list order and returns the first match, or null when the list is no array or holds
// no such id. The pointer leads into the list itself, so writes through it change the state, and
// adding to or erasing from the list can invalidate it.
Json* fakeFindById(Json& list, const std::string& id) {
    if (!list.is_array()) {
        return nullptr;
    }
    for (Json& record : list) {
        if (fakeText(record, "id") == id) {
            return &record;
        }
    }
    return nullptr;
}

namespace {

// Each stamp is later than the one before, so two changes in one millisecond still pull in order.
std::string nextStamp(FakeService& service) {
    // The last stamp is kept in the shop, so the order survives between requests. With the clock
    // standing at 1000 ms and the last stamp 1000, the next one is 1001, then 1002; under a frozen
    // clock stamps thus run slightly ahead of fakeShopNow.
    Json& last = fakeShop(service)["last_touch_ms"];
    const std::int64_t stamp =
        std::max<std::int64_t>(fakeShopNow(service).toMSecsSinceEpoch(), last.get<std::int64_t>() + 1);
    last = stamp;
    return QDateTime::fromMSecsSinceEpoch(stamp, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// Gives the list of synced copies for one resource, making each missing level on the way. The
// first use of another resource adds a member beside this one, so fetch the list where it is
// needed and do not hold it across such a call.
Json& syncRecords(FakeService& service, const std::string& resource) {
    Json& sync = service.state()["sync"];
    if (!sync.is_object()) {
        sync = Json::object();
    }
    if (!sync["records"].is_object()) {
        sync["records"] = Json::object();
    }
    Json& list = sync["records"][resource];
    if (!list.is_array()) {
        list = Json::array();
    }
    return list;
}

// Points at the catalogue's own record, so writing through the result changes the catalogue. Null
// means the id is unknown, which callers must handle.
Json* productOf(FakeService& service, const std::string& productId) {
    return fakeFindById(fakeCatalog(service)["products"], productId);
}

// Exact match on all three ids, with an empty variantId matching a row whose variant is null.
// rowOf is the looser search.
bool sameRow(const Json& row, const std::string& branchId, const std::string& productId,
             const std::string& variantId) {
    return fakeText(row, "branch_id") == branchId && fakeText(row, "store_product_id") == productId &&
           fakeText(row, "store_product_variant_id") == variantId;
}

// The row of the product (and variant) in the branch. A product kept in one row per branch takes
// a change that names its variant or none into that row.
Json* rowOf(Json& rows, const std::string& branchId, const std::string& productId,
            const std::string& variantId) {
    // The loop looks for an exact row and, in the same pass, remembers the last row of the product
    // in this branch and how many there are, in case no exact one turns up.
    Json* only = nullptr;
    int ofProduct = 0;
    for (Json& candidate : rows) {
        if (sameRow(candidate, branchId, productId, variantId)) {
            return &candidate;
        }
        if (fakeText(candidate, "branch_id") == branchId &&
            fakeText(candidate, "store_product_id") == productId) {
            only = &candidate;
            ++ofProduct;
        }
    }
    // With one row without a variant, a change for "v1" lands in that row. With one row for "v1",
    // a change naming no variant lands there too, but one for "v2" gets null, as does a change
    // without a variant when the product has two rows. The count of 1 also guarantees that `only`
    // is set before it is read.
    const bool oneRow =
        ofProduct == 1 && (variantId.empty() || fakeText(*only, "store_product_variant_id").empty());
    return oneRow ? only : nullptr;
}

// Builds a row with zero quantities and takes an id from the shop's counter, but does not store
// it: the caller adds it to "inventory_stocks". The levels 5 and 2 set here are the ones
// fakeStockStatus compares against later.
Json newStockRow(FakeService& service, const std::string& storeId, const std::string& branchId,
                 const std::string& productId, const std::string& variantId) {
    Json row{{"id", fakeShopId(service, "stock-")},
             {"store_id", storeId},
             {"branch_id", branchId},
             {"branch", {{"id", branchId}, {"name", fakeBranchName(service, branchId)}}},
             {"store_product_id", productId},
             {"store_product_variant_id", variantId.empty() ? Json() : Json(variantId)},
             {"on_hand_quantity", 0},
             {"available_quantity", 0},
             {"in_transit_quantity", 0},
             {"pending_receipt_quantity", 0},
             {"damaged_quantity", 0},
             {"reorder_level", 5},
             {"reorder_quantity", 20},
             {"minimum_level", 2},
             {"average_cost", 0},
             {"inventory_value", 0},
             {"status", "out_of_stock"}};
    // The row carries its own copy of the product's name, codes and cost as they are at this
    // moment. A product missing from the catalogue still gets a row, only without these members.
    if (const Json* product = productOf(service, productId)) {
        row["product"] =
            Json{{"id", productId},
                 {"name", fakeText(*product, "name")},
                 {"sku", fakeText(*product, "sku")},
                 {"barcode", fakeText(*product, "primary_barcode")},
                 {"category_name", fakeText(product->value("category", Json::object()), "name")}};
        row["base_unit_code"] = product->value("base_unit_code", Json("piece"));
        row["average_cost"] = fakeNumber(*product, "cost");
        const Json variants = product->value("variants", Json::array());
        for (const Json& variant : variants.is_array() ? variants : Json::array()) {
            if (!variantId.empty() && fakeText(variant, "id") == variantId) {
                row["variant"] = Json{{"id", variantId}, {"name", fakeText(variant, "name")}};
            }
        }
    }
    return row;
}

}  // namespace

// Sums the rows back into the product record, the direction opposite to fakeChangeStock's first
// row. Rows of 4 in one branch and 6 in another give the product 10 and its branch settings 4 and
// 6. It has to run after the rows have changed, and it touches the product so that sync sees the
// new figures.
void fakeRefreshProductStock(FakeService& service, const std::string& productId) {
    if (productOf(service, productId) == nullptr) {
        return;
    }
    bool kept = false;
    double total = 0;
    std::map<std::string, double> byVariant;
    std::map<std::string, double> byBranch;
    for (const Json& row : fakeCatalog(service)["inventory_stocks"]) {
        if (fakeText(row, "store_product_id") != productId) {
            continue;
        }
        const double onHand = fakeNumber(row, "on_hand_quantity");
        kept = true;
        total += onHand;
        byVariant[fakeText(row, "store_product_variant_id")] += onHand;
        byBranch[fakeText(row, "branch_id")] += onHand;
    }
    if (!kept) {
        return;  // no rows: the record's own figures stand
    }
    Json* product = productOf(service, productId);
    (*product)["stock_on_hand"] = total;
    if (const auto found = product->find("variants"); found != product->end() && found->is_array()) {
        Json& variants = *found;
        // A product of one variant kept in rows without one: the variant holds all of it.
        const bool single = variants.size() == 1;
        // A variant with rows of its own takes their sum. Where a product has several variants,
        // one without a row keeps the figure it had, since the total cannot be split between them.
        for (Json& variant : variants) {
            if (variant.is_object() && byVariant.contains(fakeText(variant, "id"))) {
                variant["stock_on_hand"] = byVariant[fakeText(variant, "id")];
            } else if (variant.is_object() && single) {
                variant["stock_on_hand"] = total;
            }
        }
    }
    if (const auto found = product->find("branch_settings"); found != product->end() && found->is_array()) {
        // A branch without rows gets 0 here, because operator[] of the map creates the missing
        // entry with that value.
        for (Json& setting : *found) {
            if (setting.is_object()) {
                setting["stock_on_hand"] = byBranch[fakeText(setting, "branch_id")];
            }
        }
    }
    fakeTouchRecord(service, "products", *product);
}

namespace {

// Sales are kept as an object keyed by sale id, not as a list, so a record is found or replaced
// directly by its id.
Json& saleRecords(FakeService& service) {
    Json& records = service.state()["sale_records"];
    if (!records.is_object()) {
        records = Json::object();
    }
    if (!records["sales"].is_object()) {
        records["sales"] = Json::object();
    }
    return records["sales"];
}

Json* customerOf(FakeService& service, const std::string& customerId) {
    return fakeFindById(fakeCatalog(service)["customers"], customerId);
}

// Rounds to two decimals, halves away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13. Sums
// are rounded after each change so that binary fractions do not pile up in the stored amounts.
double roundedMoney(double value) {
    return std::round(value * 100) / 100;
}

// Cash in the drawer from a sale's payments: cash paid less the change handed back.
double cashOf(const Json& payments) {
    // Only payments whose method is exactly "cash" count: 20 in cash, 15 by card and 5 in cash
    // give 25. Payments that are no array give 0.
    double cash = 0;
    for (const Json& payment : payments.is_array() ? payments : Json::array()) {
        if (fakeText(payment, "method") == "cash") {
            cash += fakeNumber(payment, "amount");
        }
    }
    return cash;
}

// What a sale put on its customer's account: its "credit" payments and any unpaid rest.
double debtOf(const Json& sale) {
    return fakeNumber(sale.value("totals", Json::object()), "debt_amount");
}

// The drawer that took the sale: the session it named when it was made, else the branch's open one.
void addToDrawer(FakeService& service, const Json& sale, const char* key, double amount) {
    if (amount == 0) {
        return;
    }
    Json* session = nullptr;
    for (Json& candidate : fakeCashState(service)["sessions"]) {
        if (fakeText(candidate, "id") == fakeText(sale, "cash_session_id")) {
            session = &candidate;
        }
    }
    // The session that took the sale may have been closed since; a refund then comes out of the
    // drawer now open in the sale's branch, and the closed session keeps its figures.
    if (session == nullptr || fakeText(*session, "status") != "open") {
        session = fakeOpenCashSession(service, fakeText(sale, "branch_id"));
    }
    // With no open drawer either, the cash is entered nowhere and the sale, refund or void still
    // goes through.
    if (session == nullptr) {
        return;
    }
    (*session)[key] = roundedMoney(fakeNumber(*session, key) + amount);
    (*session)["expected_cash"] = fakeExpectedCash(service, *session);
}

// Gives back `share` (0..1) of a sale's money: cash leaves the drawer, credit leaves the debt.
void giveBackMoney(FakeService& service, const Json& sale, double share) {
    // For a sale with 30 paid in cash and 20 on account, a share of 0.5 adds 15 to the drawer's
    // "cash_refunds" and takes 10 off the customer's debt. Payments by other methods move nothing
    // here.
    const Json& payments = sale.value("payments", Json::array());
    addToDrawer(service, sale, "cash_refunds", roundedMoney(cashOf(payments) * share));
    const double credit = roundedMoney(debtOf(sale) * share);
    if (credit != 0 && !fakeText(sale, "customer_id").empty()) {
        fakeChangeDebt(service, fakeText(sale, "customer_id"), -credit);
    }
}

}  // namespace

// Puts a copy of the record, under a new stamp, into the resource's sync list. The record passed
// in is not changed, so its own "updated_at" can differ from the copy's. Call it after the last
// change to the record, since later changes do not reach the copy.
void fakeTouchRecord(FakeService& service, const std::string& resource, const Json& record) {
    Json copy = record;
    copy["updated_at"] = nextStamp(service);
    Json& list = syncRecords(service, resource);
    const std::string id = fakeText(record, "id");
    // The earlier copy is dropped and the new one goes to the end, so an id appears once and the
    // entries added here stay in the order of their stamps.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& stored) { return fakeText(stored, "id") == id; }),
               list.end());
    list.push_back(std::move(copy));
}

// The limits are tested from the lowest up, because a quantity under the minimum is under the
// reorder level too. With a minimum of 2 and a reorder level of 5, 0 is out of stock, 2 critical,
// 5 low and 6 healthy; a negative quantity counts as out of stock.
std::string fakeStockStatus(const Json& row) {
    const double onHand = fakeNumber(row, "on_hand_quantity");
    if (onHand <= 0) {
        return "out_of_stock";
    }
    if (onHand <= fakeNumber(row, "minimum_level")) {
        return "critical";
    }
    if (onHand <= fakeNumber(row, "reorder_level")) {
        return "low";
    }
    return "healthy";
}

// Applies one signed change to a stock row, then records the movement and refreshes the product's
// totals. An empty product or branch id is ignored, and so is a quantity of 0, which leaves no
// movement behind.
void fakeChangeStock(FakeService& service, const FakeStockChange& change) {
    if (change.productId.empty() || change.branchId.empty() || change.quantity == 0) {
        return;
    }
    Json& rows = fakeCatalog(service)["inventory_stocks"];
    Json* row = rowOf(rows, change.branchId, change.productId, change.variantId);
    if (row == nullptr) {
        Json made = newStockRow(service, change.storeId, change.branchId, change.productId, change.variantId);
        // A product the shop kept no rows for yet starts from the stock its record was given.
        const bool firstRow = std::none_of(rows.begin(), rows.end(), [&](const Json& other) {
            return fakeText(other, "store_product_id") == change.productId;
        });
        // A product recorded with 12 in stock and no rows gets a first row of 12, so selling 2
        // leaves 10. Started from 0, the row would hold -2 and fakeRefreshProductStock would write
        // that over the 12. Rows made later, for another branch or variant, start from 0, as the
        // known stock is already in the first one.
        if (const Json* product = productOf(service, change.productId); firstRow && product != nullptr) {
            double known = fakeNumber(*product, "stock_on_hand");
            const Json variants = product->value("variants", Json::array());
            for (const Json& variant : variants.is_array() ? variants : Json::array()) {
                if (!change.variantId.empty() && fakeText(variant, "id") == change.variantId) {
                    known = fakeNumber(variant, "stock_on_hand");
                }
            }
            made["on_hand_quantity"] = known;
            made["available_quantity"] = known;
        }
        // Adding can move every row in memory, so the pointer is taken from the list after the
        // push and not before it.
        rows.push_back(std::move(made));
        row = &rows.back();
    }
    // Nothing stops the quantity from going below zero. The available quantity moves by the same
    // amount as the one on hand, so a gap between the two stays as it was.
    const double onHand = fakeNumber(*row, "on_hand_quantity") + change.quantity;
    (*row)["on_hand_quantity"] = onHand;
    (*row)["available_quantity"] = fakeNumber(*row, "available_quantity") + change.quantity;
    (*row)["inventory_value"] = roundedMoney(onHand * fakeNumber(*row, "average_cost"));
    (*row)["status"] = fakeStockStatus(*row);
    const std::string stamp = fakeShopNow(service).toString(Qt::ISODate).toStdString();
    (*row)["updated_at"] = stamp;
    (*row)["last_movement_at"] = stamp;
    // The row goes to sync only now that quantity, value, status and dates are all written,
    // because the copy is taken here.
    fakeTouchRecord(service, "inventory", *row);
    const Json product = row->value("product", Json::object());
    const Json* record = productOf(service, change.productId);
    const std::string unit = record != nullptr ? fakeText(*record, "base_unit_code") : std::string();
    // A movement says which way it went; its quantity is the amount moved, never signed.
    fakeOperations(service)["movements"].push_back(
        Json{{"id", fakeShopId(service, "move-")},
             {"store_id", change.storeId},
             {"branch_id", change.branchId},
             {"store_product_id", change.productId},
             {"store_product_variant_id", change.variantId.empty() ? Json() : Json(change.variantId)},
             {"product", product},
             {"movement_type", change.type},
             {"direction", change.quantity < 0 ? "out" : "in"},
             {"quantity", std::abs(change.quantity)},
             {"unit_code", unit.empty() ? std::string("piece") : unit},
             {"balance_after", onHand},
             {"quantity_after", onHand},
             {"reference", change.reference},
             {"occurred_at", stamp},
             {"created_at", stamp}});
    // Comes last because it adds up the stored rows, the one changed above among them.
    fakeRefreshProductStock(service, change.productId);
}

// Turns a count into a difference: a row holding 10 and a count of 7 become a change of -3, logged
// as 3 going out. Any quantity already in `change` is overwritten, and a count equal to the stock
// leaves no movement.
void fakeCountStock(FakeService& service, FakeStockChange change, double counted) {
    change.quantity = counted - fakeOnHand(service, change.branchId, change.productId, change.variantId);
    fakeChangeStock(service, change);
}

// Finds the row by the same rule as a change does, so a variant kept in the product's single
// shared row reads that whole row. A result of 0 can mean an empty row or no row at all.
double fakeOnHand(FakeService& service, const std::string& branchId, const std::string& productId,
                  const std::string& variantId) {
    const Json* row = rowOf(fakeCatalog(service)["inventory_stocks"], branchId, productId, variantId);
    return row != nullptr ? fakeNumber(*row, "on_hand_quantity") : 0;
}

// Shows a product as one branch sees it. The product is taken by value, so the category and stock
// figures set here go into the answer and leave the catalogue record alone.
Json fakeProductInBranch(FakeService& service, Json product, const std::string& branchId) {
    const std::string productId = fakeText(product, "id");
    // The product names its category as the catalogue holds it, whatever the write sent.
    if (product.is_object()) {
        const std::string categoryId = fakeText(product, "category_id");
        const Json* category =
            categoryId.empty() ? nullptr : fakeFindById(fakeCatalog(service)["categories"], categoryId);
        if (category != nullptr) {
            product["category"] = Json{{"id", categoryId}, {"name", fakeText(*category, "name")}};
        }
    }
    bool kept = false;
    double total = 0;
    std::map<std::string, double> byVariant;
    for (const Json* row : fakeStockRowsOf(service, productId, branchId)) {
        kept = true;
        total += fakeNumber(*row, "on_hand_quantity");
        byVariant[fakeText(*row, "store_product_variant_id")] += fakeNumber(*row, "on_hand_quantity");
    }
    // Without rows in this branch the stock figures stay as they came in; the category set above
    // is kept.
    if (!kept || !product.is_object()) {
        return product;
    }
    product["stock_on_hand"] = total;
    if (const auto found = product.find("variants"); found != product.end() && found->is_array()) {
        // The same rule as in fakeRefreshProductStock: a sole variant whose rows do not name it
        // takes the branch's whole stock.
        const bool single = found->size() == 1;
        for (Json& variant : *found) {
            if (variant.is_object() && byVariant.contains(fakeText(variant, "id"))) {
                variant["stock_on_hand"] = byVariant[fakeText(variant, "id")];
            } else if (variant.is_object() && single) {
                variant["stock_on_hand"] = total;
            }
        }
    }
    return product;
}

// The branch named in the body wins over the one in the query, and that over the branch of the
// tenant in the "X-Tenant-Code" header. A body that is not JSON reads as null and simply names no
// branch.
std::string fakeRequestBranch(FakeService& service, const FakeRequest& request) {
    const Json body = request.json();
    if (const std::string named = fakeText(body, "branch_id"); !named.empty()) {
        return named;
    }
    if (const QString named = request.query.queryItemValue(QStringLiteral("branch_id")); !named.isEmpty()) {
        return named.toStdString();
    }
    const Json& tenants = service.accounts()["tenants"];
    const std::string code = request.header("X-Tenant-Code").toStdString();
    // The check must come before tenants[code]: `tenants` is const, and reading an absent key
    // through a const Json is undefined. An unknown or missing code gives an empty branch id.
    if (!tenants.is_object() || !tenants.contains(code)) {
        return {};
    }
    return fakeText(tenants[code].value("branch", Json::object()), "id");
}

// Gives a product a row without a variant, at zero, in each branch of its store, or in every
// branch when it names no store. Calling it again adds nothing. Once the rows exist,
// fakeChangeStock counts on from their 0 and no longer takes the stock from the product's record.
void fakeAddStockRows(FakeService& service, const Json& product) {
    const std::string storeId = fakeText(product, "store_id");
    const std::string productId = fakeText(product, "id");
    if (productId.empty() || product.value("track_inventory", true) == false) {
        return;
    }
    std::vector<std::string> branchIds;
    for (const Json& branch : fakeBranches(service)) {
        if (storeId.empty() || fakeText(branch, "store_id") == storeId) {
            branchIds.push_back(fakeText(branch, "id"));
        }
    }
    Json& rows = fakeCatalog(service)["inventory_stocks"];
    for (const std::string& branchId : branchIds) {
        // Uses the exact match, so a row that belongs to a variant does not count as the product's
        // own row.
        const bool present = std::any_of(rows.begin(), rows.end(), [&](const Json& row) {
            return sameRow(row, branchId, productId, std::string());
        });
        if (!present) {
            Json row = newStockRow(service, storeId, branchId, productId, std::string());
            // The copy for sync is taken before the row is moved into the list, since a moved-from
            // row no longer holds its members.
            fakeTouchRecord(service, "inventory", row);
            rows.push_back(std::move(row));
        }
    }
}

Json& fakeBranches(FakeService& service) {
    return fakeOperations(service)["branches"];
}

// Adds the tenant's own branch to the list of branches unless its id is empty or already there. An
// existing branch is left as it is, even if the tenant's record now gives another name.
void fakeEnsureTenantBranch(FakeService& service, const Json& tenant) {
    const Json branch = tenant.value("branch", Json::object());
    const Json store = tenant.value("store", Json::object());
    const std::string id = fakeText(branch, "id");
    if (id.empty() || fakeFindById(fakeBranches(service), id) != nullptr) {
        return;
    }
    fakeBranches(service).push_back(Json{{"id", id},
                                         {"store_id", fakeText(store, "id")},
                                         {"code", fakeText(branch, "code")},
                                         {"name", fakeText(branch, "name")},
                                         {"is_active", true},
                                         {"is_default", true}});
}

std::string fakeBranchName(FakeService& service, const std::string& branchId) {
    const Json* branch = fakeFindById(fakeBranches(service), branchId);
    return branch != nullptr ? fakeText(*branch, "name") : std::string();
}

// All the members are made before the reference is returned, so a later call finds them in place
// and does not shift the session list while a caller holds a pointer into it. A member of the
// wrong type is replaced by an empty one.
Json& fakeCashState(FakeService& service) {
    Json& state = service.state()["cash_sessions"];
    if (!state.is_object()) {
        state = Json::object();
    }
    for (const char* list : {"sessions", "seen_references"}) {
        if (!state[list].is_array()) {
            state[list] = Json::array();
        }
    }
    if (!state["fail"].is_object()) {
        state["fail"] = Json::object();
    }
    return state;
}

// Returns the first open session in list order, or null. Another open session of the same branch
// further down would not be seen.
Json* fakeOpenCashSession(FakeService& service, const std::string& branchId) {
    for (Json& session : fakeCashState(service)["sessions"]) {
        if (fakeText(session, "status") == "open" && fakeText(session, "branch_id") == branchId) {
            return &session;
        }
    }
    return nullptr;
}

// A float of 100, cash sales of 50, refunds of 10, a pay-in of 20 and another movement of 5 give
// 155. Cash figures kept on the state itself, beside the session list, are counted in as well,
// whichever session is asked about.
double fakeExpectedCash(FakeService& service, const Json& session) {
    const Json& state = fakeCashState(service);
    double expected = fakeNumber(session, "opening_float") + fakeNumber(session, "cash_sales") -
                      fakeNumber(session, "cash_refunds") + fakeNumber(state, "cash_sales") -
                      fakeNumber(state, "cash_refunds");
    for (const Json& movement : session.value("movements", Json::array())) {
        // Only "pay_in" adds; a movement of any other type is taken off.
        expected += fakeText(movement, "type") == "pay_in" ? fakeNumber(movement, "amount")
                                                           : -fakeNumber(movement, "amount");
    }
    return roundedMoney(expected);
}

// Both balances hold prepaid money less debt, so a customer with 10 prepaid and 25 owed stands at
// -15. Call it after changing either figure, because the derived ones do not follow by themselves.
void fakeDeriveCustomerBalances(Json& customer) {
    customer["net_balance"] =
        roundedMoney(fakeNumber(customer, "prepaid_balance") - fakeNumber(customer, "debt_balance"));
    customer["current_balance"] = customer["net_balance"];
}

void fakeChangeDebt(FakeService& service, const std::string& customerId, double amount) {
    Json* customer = customerOf(service, customerId);
    if (customer == nullptr || amount == 0) {
        return;
    }
    // Debt stops at zero: taking 15 off a debt of 10 leaves 0, and the remaining 5 is not turned
    // into prepaid balance.
    const double debt = std::max(0.0, roundedMoney(fakeNumber(*customer, "debt_balance") + amount));
    (*customer)["debt_balance"] = debt;
    fakeDeriveCustomerBalances(*customer);
    (*customer)["updated_at"] = fakeShopNow(service).toString(Qt::ISODate).toStdString();
    fakeTouchRecord(service, "customers", *customer);
}

// Books a finished sale: builds its record from the payload, takes the goods out of stock, adds
// the cash to the drawer and the credit to the customer, and stores the record last. It does not
// look for an earlier sale under the id, so it is meant to be called once per sale; a second call
// would move stock and money again.
void fakeRecordSale(FakeService& service, const std::string& saleId, const std::string& saleNumber,
                    const Json& payload) {
    const Json totals = fakeSalePreview(payload)["totals"];
    const std::string branchId = fakeText(payload, "branch_id");
    const std::string storeId = fakeText(payload, "store_id");
    Json lines = Json::array();
    const Json& sent = payload.value("lines", Json::array());
    for (const Json& line : sent.is_array() ? sent : Json::array()) {
        if (!line.is_object()) {
            continue;
        }
        const std::string productId = fakeText(line, "store_product_id");
        const Json* product = productOf(service, productId);
        const double quantity = fakeNumber(line, "quantity");
        // A "unit_price" that is present wins even when it is 0, so a line given away stays free;
        // the captured price is used only when the member is absent.
        const double price = line.contains("unit_price") ? fakeNumber(line, "unit_price")
                                                         : fakeNumber(line, "captured_unit_price");
        // Line numbers come from the lines kept so far, so entries skipped above leave no gap: the
        // second valid line of "s1" is "s1-line-2". Refunds name lines by this id.
        lines.push_back(Json{{"id", saleId + "-line-" + std::to_string(lines.size() + 1)},
                             {"store_product_id", productId},
                             {"variant_id", line.value("variant_id", Json())},
                             {"name", product != nullptr ? fakeText(*product, "name") : productId},
                             {"quantity", quantity},
                             {"refunded_quantity", 0},
                             {"unit_price", price},
                             {"line_total", roundedMoney(price * quantity)}});
    }
    // A missing or unreadable "sold_at" falls back to the shop's clock further down, so the record
    // always has a time.
    const QDateTime soldAt =
        QDateTime::fromString(QString::fromStdString(fakeText(payload, "sold_at")), Qt::ISODateWithMs);
    Json sale{{"id", saleId},
              {"sale_number", saleNumber},
              {"client_reference", payload.value("client_reference", Json())},
              {"store_id", storeId},
              {"branch_id", branchId},
              {"customer_id", payload.value("customer_id", Json())},
              {"document_type", payload.value("document_type", Json("receipt"))},
              {"status", "completed"},
              {"sold_at", (soldAt.isValid() ? soldAt.toUTC() : fakeShopNow(service))
                              .toString(Qt::ISODateWithMs)
                              .toStdString()},
              {"line_items", lines},
              {"payments", payload.value("payments", Json::array())},
              {"totals", totals},
              {"grand_total", totals["grand_total"]},
              {"refunds", Json::array()},
              {"fiscal", nullptr}};
    // The session is noted on the sale before any cash is booked, because addToDrawer looks for it
    // there, now and at a later refund or void.
    if (Json* session = fakeOpenCashSession(service, branchId)) {
        sale["cash_session_id"] = fakeText(*session, "id");
    }
    // Selling is a negative change: a line of 3 lowers the stock by 3. The stored lines are used,
    // not the payload's, so entries that were skipped move nothing.
    for (const Json& line : lines) {
        fakeChangeStock(service,
                        {storeId, branchId, fakeText(line, "store_product_id"), fakeText(line, "variant_id"),
                         -fakeNumber(line, "quantity"), "sale", saleNumber});
    }
    const Json& payments = sale["payments"];
    // A cash payment's "amount" is what it paid; the change came out of what was tendered above it.
    addToDrawer(service, sale, "cash_sales", roundedMoney(cashOf(payments)));
    // Credit without a named customer has no account to go to and stays in the sale's totals only.
    if (const double credit = debtOf(sale); credit != 0 && !fakeText(sale, "customer_id").empty()) {
        fakeChangeDebt(service, fakeText(sale, "customer_id"), credit);
    }
    // Must stay last: `payments` refers into the sale, and the move empties it.
    saleRecords(service)[saleId] = std::move(sale);
}

// Refunds some of a sale's lines and returns the refund record, or no record and a message when it
// is refused. It checks every item first, then moves stock and money, and finally stores the
// changed sale.
FakeRefundOutcome fakeRefundSale(FakeService& service, const std::string& saleId, const Json& lineItems,
                                 const Json& reason, const Json& reversalReference) {
    Json& sales = saleRecords(service);
    if (!sales.contains(saleId)) {
        return {std::nullopt, "Sale not found."};
    }
    // Works on a copy, so the stored sale stays as it was until the copy is written back at the
    // end.
    Json sale = sales[saleId];
    if (fakeText(sale, "status") == "voided") {
        return {std::nullopt, "A voided sale cannot be refunded."};
    }
    Json& lines = sale["line_items"];
    if (!lines.is_array()) {
        lines = Json::array();
    }
    // Every line is checked before anything moves, so a refused refund changes nothing.
    double refundedValue = 0;
    double saleValue = 0;
    for (const Json& line : lines) {
        saleValue += fakeNumber(line, "line_total");
    }
    std::vector<std::pair<std::size_t, double>> taken;
    for (const Json& item : lineItems) {
        const double quantity = fakeNumber(item, "quantity");
        const std::string lineId = item.is_object() && item.value("sale_line_item_id", Json()).is_string()
                                       ? item["sale_line_item_id"].get<std::string>()
                                       : std::string();
        std::size_t index = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (fakeText(lines[i], "id") == lineId) {
                index = i;
            }
        }
        if (index == lines.size()) {
            return {std::nullopt, "The sale has no line " + lineId + "."};
        }
        // Counts what earlier items of this same request took from the line as well. For a line of
        // 3 with 1 refunded, items of 1 and 2 pass and fail in turn: 1 + 1 is within 3, but 2 + 2
        // is not.
        double already = fakeNumber(lines[index], "refunded_quantity");
        for (const auto& [earlier, amount] : taken) {
            already += earlier == index ? amount : 0;
        }
        // Written as "not greater than zero" so that NaN is refused along with zero, negative and
        // missing quantities. The small allowance lets 0.1 and then 0.2 be refunded from a line of
        // 0.3, although their sum as doubles is slightly above it.
        if (!(quantity > 0) || already + quantity > fakeNumber(lines[index], "quantity") + 1e-9) {
            return {std::nullopt, "The refund is more than was sold on a line."};
        }
        taken.emplace_back(index, quantity);
    }
    for (const auto& [index, quantity] : taken) {
        Json& line = lines[index];
        line["refunded_quantity"] = fakeNumber(line, "refunded_quantity") + quantity;
        refundedValue += fakeNumber(line, "unit_price") * quantity;
        fakeChangeStock(service, {fakeText(sale, "store_id"), fakeText(sale, "branch_id"),
                                  fakeText(line, "store_product_id"), fakeText(line, "variant_id"), quantity,
                                  "refund", fakeText(sale, "sale_number")});
    }
    // The share is measured against the lines' value and applied to the grand total, so a discount
    // on the sale is spread over the refund. With lines worth 50 and a grand total of 45,
    // refunding goods worth 10 is a share of 0.2 and gives back 9.
    const double share = saleValue > 0 ? std::min(1.0, refundedValue / saleValue) : 0;
    const double amount =
        roundedMoney(fakeNumber(sale.value("totals", Json::object()), "grand_total") * share);
    Json refund{{"id", fakeShopId(service, "refund-")},
                {"sale_id", saleId},
                {"reason", reason},
                {"reversal_reference", reversalReference},
                {"line_items", lineItems},
                {"amount", amount},
                {"refunded_at", fakeShopNow(service).toString(Qt::ISODateWithMs).toStdString()}};
    giveBackMoney(service, sale, share);
    sale["refunds"].push_back(refund);
    sale["refunded_total"] = roundedMoney(fakeNumber(sale, "refunded_total") + amount);
    // Read again: the members added to the sale above may have moved its lines.
    bool whole = true;
    for (const Json& line : sale["line_items"]) {
        whole = whole && fakeNumber(line, "refunded_quantity") >= fakeNumber(line, "quantity");
    }
    // A partly refunded sale can be refunded again until its lines are used up; a fully refunded
    // one has nothing left and fails the quantity check above.
    sale["status"] = whole ? "refunded" : "partially_refunded";
    saleRecords(service)[saleId] = std::move(sale);
    return {refund, {}};
}

// Returns an empty string on success and a message on failure. It undoes what refunds have left of
// the sale, so goods and money already given back do not return twice.
std::string fakeVoidSale(FakeService& service, const std::string& saleId, const Json& reason) {
    Json& sales = saleRecords(service);
    if (!sales.contains(saleId)) {
        return "Sale not found.";
    }
    Json sale = sales[saleId];
    // Voiding a voided sale succeeds and moves nothing, which makes a repeated request harmless to
    // the stock and the drawer; the first reason and time stay.
    if (fakeText(sale, "status") == "voided") {
        return {};
    }
    double saleValue = 0;
    double leftValue = 0;
    Json& lines = sale["line_items"];
    for (Json& line : lines.is_array() ? lines : (lines = Json::array())) {
        const double left = fakeNumber(line, "quantity") - fakeNumber(line, "refunded_quantity");
        saleValue += fakeNumber(line, "line_total");
        leftValue += fakeNumber(line, "unit_price") * left;
        // A line refunded in full has nothing left to put back into stock.
        if (left > 0) {
            fakeChangeStock(service, {fakeText(sale, "store_id"), fakeText(sale, "branch_id"),
                                      fakeText(line, "store_product_id"), fakeText(line, "variant_id"), left,
                                      "void", fakeText(sale, "sale_number")});
        }
    }
    // A sale worth 50 with goods for 10 already refunded has 40 left, so 0.8 of its cash and
    // credit is given back here, after the 0.2 of the refund. When the lines are worth nothing
    // there is no ratio to take, and the whole of the payments and debt is reversed.
    giveBackMoney(service, sale, saleValue > 0 ? std::min(1.0, leftValue / saleValue) : 1.0);
    sale["status"] = "voided";
    sale["void_reason"] = reason;
    sale["voided_at"] = fakeShopNow(service).toString(Qt::ISODateWithMs).toStdString();
    saleRecords(service)[saleId] = std::move(sale);
    return {};
}

}  // namespace nelvo::test
