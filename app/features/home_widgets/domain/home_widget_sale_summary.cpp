/*
 * Reads the part of a sale's JSON that the home widgets count: total, time, payments and cart
 * lines. homeWidgetSaleSummaryFromJson reads the sale, then its cart, and calls lineFromJson for
 * each line; a member of the wrong kind ends the whole reading with an exception.
 * readStoredHomeWidgetSale passes in a sale reduced to named members, so a member newly read here
 * must also be added to its lists, or it will look absent.
 */
#include "features/home_widgets/domain/home_widget_sale_summary.h"

#include "core/json/local_json_reader.h"
#include "features/home_widgets/domain/home_widget_figures.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/pos_sale_record.h"

#include <stdexcept>

namespace nelvo {
namespace {

// A member that must hold a record, as a required record of the sale's decoding.
const Json& requiredObject(const LocalJsonReader& reader, std::string_view key, std::string_view model) {
    const Json* value = reader.find(key);
    // An absent member and one that is not an object fail alike, with a text such as
    // "<model>.cartSnapshot: expected a map".
    if (value == nullptr || !value->is_object()) {
        throw std::runtime_error(std::string(model) + "." + std::string(key) + ": expected a map");
    }
    return *value;
}

HomeWidgetSaleLine lineFromJson(const Json& json) {
    const LocalJsonReader r(json, CartLine::kModelName);
    HomeWidgetSaleLine line{.productId = r.requiredText("productId"),
                            .productName = r.requiredText("productName"),
                            .quantity = r.real("quantity", 1),
                            .unitPriceMinor = r.wholeNumber64("unitPriceMinor", 0)};
    // Cost and image come from the product as the sale recorded it, so a line without that
    // snapshot fails the whole sale.
    const LocalJsonReader product(requiredObject(r, "productSnapshot", CartLine::kModelName),
                                  PosProduct::kModelName);
    line.costMinor = product.wholeNumber64("costMinor", 0);
    line.image = homeWidgetImageFromMedia(product.valueMap("media").json());
    return line;
}

}  // namespace

HomeWidgetSaleSummary homeWidgetSaleSummaryFromJson(const Json& sale) {
    const LocalJsonReader r(sale, PosSaleRecord::kModelName);
    HomeWidgetSaleSummary summary{.grandTotalMinor = r.wholeNumber64("grandTotalMinor", 0),
                                  .soldAt = r.optionalDateTime("soldAt"),
                                  .payments = r.recordList<CartPayment>("payments")};
    const LocalJsonReader cart(requiredObject(r, "cartSnapshot", PosSaleRecord::kModelName),
                               PosCart::kModelName);
    const Json* lines = cart.find("lines");
    // A cart without lines is accepted: the sale still counts with its total and payments but adds
    // no product or cost.
    if (lines == nullptr) {
        return summary;
    }
    if (!lines->is_array()) {
        throw std::runtime_error("PosCart.lines: expected a list");
    }
    summary.lines.reserve(lines->size());
    for (const Json& line : *lines) {
        if (!line.is_object()) {
            throw std::runtime_error("PosCart.lines: expected a map");
        }
        // Lines keep their order, which matters later: the first line of a product gives its
        // aggregate the name and image.
        summary.lines.push_back(lineFromJson(line));
    }
    return summary;
}

}  // namespace nelvo
