#include "features/operations/domain/local_reorder_suggestion.h"

#include "core/json/json_api_read.h"
#include "features/operations/domain/inventory_stock_status.h"
#include "features/operations/domain/operations_json_read.h"

#include <algorithm>
#include <initializer_list>

namespace nelvo {
namespace {

using operations_json::member;
using operations_json::nested;
using operations_json::number;

// The text form of the first of the values that is there (neither missing nor null).
std::string firstText(std::initializer_list<const Json*> values) {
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
    const Json& stockProduct = nested(stock, "product");
    const Json& storedProduct = nested(stored, "product");
    const Json& supplier =
        nested(stock, "supplier").empty() ? nested(stored, "supplier") : nested(stock, "supplier");
    const Json& ownSales = member(stock, "recent_sales_quantity_30d");
    const double sales = number(ownSales.is_null() ? member(stored, "recent_sales_quantity_30d") : ownSales);
    const double preferred = number(stock, "preferred_level");
    const double reorder = number(stock, "reorder_level");
    const double minimum = number(stock, "minimum_level");
    const double available = number(stock, "available_quantity");

    const double target = std::max({preferred, reorder, minimum, sales});
    double suggested = std::max(target - available, 0.0);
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
        {"name",
         firstText({&member(nested(stock, "branch"), "name"), &member(nested(stored, "branch"), "name")})},
    };
    suggestion["available_quantity"] = available;
    suggestion["reorder_level"] = reorder;
    suggestion["minimum_level"] = minimum;
    suggestion["preferred_level"] = member(stock, "preferred_level");
    suggestion["recent_sales_quantity_30d"] = roundStockQuantity(sales);
    suggestion["suggested_quantity"] = roundStockQuantity(suggested);
    suggestion["supplier"] = supplier.empty() ? Json() : supplier;
    return suggestion;
}

}  // namespace nelvo
