/*
 * Tells which stock statuses call for a reorder and builds the JSON of a reorder suggestion from
 * two records of stock. `stock` comes first, and `stored` fills in names, SKU, supplier and recent
 * sales that it lacks; levels and the available quantity come from `stock` alone. The builder does
 * not test the status, so it makes a suggestion for whatever row it is given.
 */
#include "features/operations/domain/local_reorder_suggestion.h"

#include "core/json/json_api_read.h"
#include "features/operations/domain/inventory_stock_status.h"

#include <algorithm>
#include <initializer_list>

namespace nelvo {
namespace {

using json_api::member;
using json_api::objectMember;
using json_api::realOrZero;

// The text form of the first of the values that is there (neither missing nor null).
std::string firstText(std::initializer_list<const Json*> values) {
    // Only null is passed over: an empty string that is present ends the search.
    for (const Json* value : values) {
        if (!value->is_null()) {
            return json_api::textForm(*value);
        }
    }
    return {};
}

}  // namespace

bool stockStatusNeedsReorder(std::string_view status) {
    return status == "low" || status == "critical" || status == "out_of_stock";
}

Json localReorderSuggestion(const Json& stock, const Json& stored) {
    const Json& stockProduct = objectMember(stock, "product");
    const Json& storedProduct = objectMember(stored, "product");
    const Json& supplier = objectMember(stock, "supplier").empty() ? objectMember(stored, "supplier")
                                                                   : objectMember(stock, "supplier");
    // A zero in `stock` stands, since only null turns to `stored`.
    const Json& ownSales = member(stock, "recent_sales_quantity_30d");
    const double sales =
        json_api::real(ownSales.is_null() ? member(stored, "recent_sales_quantity_30d") : ownSales);
    const double preferred = realOrZero(stock, "preferred_level");
    const double reorder = realOrZero(stock, "reorder_level");
    const double minimum = realOrZero(stock, "minimum_level");
    const double available = realOrZero(stock, "available_quantity");

    // The highest level or the recent sales sets the target. Levels 20, 10 and 5 with sales of 32
    // and 12 available give 32 - 12 = 20.
    const double target = std::max({preferred, reorder, minimum, sales});
    double suggested = std::max(target - available, 0.0);
    // Stock that covers the target still gets the recent sales suggested: with 40 available the 20
    // above becomes 0, then 32. Without sales it stays 0.
    if (suggested <= 0 && sales > 0) {
        suggested = sales;
    }
    const Json& ownSku = member(stockProduct, "sku");
    Json suggestion = Json::object();
    suggestion["inventory_stock_id"] = json_api::trimmedText(member(stock, "id")).value_or("");
    suggestion["status"] = json_api::text(stock, "status");
    suggestion["product"] = Json{
        {"id", firstText({&member(stockProduct, "id"), &member(stock, "store_product_id")})},
        {"name", firstText({&member(stockProduct, "name"), &member(storedProduct, "name")})},
        {"sku", ownSku.is_null() ? member(storedProduct, "sku") : ownSku},
    };
    suggestion["branch"] = Json{
        {"id", json_api::trimmedText(member(stock, "branch_id")).value_or("")},
        {"name", firstText({&member(objectMember(stock, "branch"), "name"),
                            &member(objectMember(stored, "branch"), "name")})},
    };
    suggestion["available_quantity"] = available;
    suggestion["reorder_level"] = reorder;
    suggestion["minimum_level"] = minimum;
    // Copied as it is, so a null level stays null here, though it counted as zero in the target.
    suggestion["preferred_level"] = member(stock, "preferred_level");
    suggestion["recent_sales_quantity_30d"] = roundStockQuantity(sales);
    suggestion["suggested_quantity"] = roundStockQuantity(suggested);
    suggestion["supplier"] = supplier.empty() ? Json() : supplier;
    return suggestion;
}

}  // namespace nelvo
