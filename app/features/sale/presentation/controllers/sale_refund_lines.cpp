/*
 * Turns the service's JSON of a sale into refundable lines, adjusts the chosen quantities and
 * builds the request to send. refundLinesFrom starts each line with nothing chosen, and addOne and
 * takeOne move the choice between 0 and what is available. refundFormError checks the reason and
 * the choice, and chosenRefundItems gives the JSON that RefundSubmissions::requestFor takes. That
 * class remembers the last request, so an unchanged submission gets the same one.
 */
#include "features/sale/presentation/controllers/sale_refund_lines.h"

#include <cmath>
#include <stdexcept>

namespace nelvo {
namespace {

double quantityOf(const Json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        return 0;
    }
    if (!found->is_number()) {
        throw std::runtime_error(std::string("The sale's \"") + key + "\" is not a number.");
    }
    const double value = found->get<double>();
    // A NaN would fail the later comparison with 0 and silently drop the line, and an infinite
    // quantity would leave the choice without a bound.
    if (!std::isfinite(value)) {
        throw std::runtime_error(std::string("The sale's \"") + key + "\" is not a number.");
    }
    return value;
}

std::string textOf(const Json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        return {};
    }
    // An id sent as the number 17 becomes "17" instead of failing, unlike a quantity of the wrong
    // type.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

std::vector<RefundLine> refundLinesFrom(const Json& serviceSale) {
    if (!serviceSale.is_object()) {
        throw std::runtime_error("The sale is not an object.");
    }
    const auto items = serviceSale.find("line_items");
    if (items == serviceSale.end() || items->is_null()) {
        return {};
    }
    if (!items->is_array()) {
        throw std::runtime_error("The sale's \"line_items\" is not a list.");
    }
    std::vector<RefundLine> lines;
    for (const Json& item : *items) {
        if (!item.is_object()) {
            continue;
        }
        RefundLine line{textOf(item, "id"), textOf(item, "name"),
                        quantityOf(item, "quantity") - quantityOf(item, "refunded_quantity"), 0};
        // A sold quantity of 3 with 1 refunded leaves 2; 3 with 3 refunded leaves 0 and the line
        // is not offered.
        if (line.available > 0) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

QString refundQuantityText(double quantity) {
    if (quantity == std::floor(quantity)) {
        return QString::number(quantity, 'f', 0);
    }
    return QString::number(quantity, 'f', 2);
}

bool canAddOne(const RefundLine& line) {
    return line.chosen < line.available;
}
bool canTakeOne(const RefundLine& line) {
    return line.chosen > 0;
}

void addOne(RefundLine& line) {
    if (canAddOne(line)) {
        line.chosen = std::min(line.chosen + 1, line.available);
    }
}

void takeOne(RefundLine& line) {
    if (canTakeOne(line)) {
        // Steps down from a fractional maximum do not retrace the steps up: 1.5 goes to 0.5, then
        // to 0.
        line.chosen = std::max(line.chosen - 1, 0.0);
    }
}

Json chosenRefundItems(const std::vector<RefundLine>& lines) {
    Json items = Json::array();
    for (const RefundLine& line : lines) {
        if (line.chosen > 0) {
            items.push_back(Json{{"sale_line_item_id", line.id}, {"quantity", line.chosen}});
        }
    }
    return items;
}

std::optional<QString> voidFormError(const QString& reason) {
    if (reason.trimmed().isEmpty()) {
        return QStringLiteral("A reason is required.");
    }
    return std::nullopt;
}

std::optional<QString> refundFormError(const QString& reason, const std::vector<RefundLine>& lines) {
    // The reason is tested first, so its message wins when nothing is chosen either.
    if (auto error = voidFormError(reason)) {
        return error;
    }
    for (const RefundLine& line : lines) {
        if (line.chosen > 0) {
            return std::nullopt;
        }
    }
    return QStringLiteral("Select at least one item to refund.");
}

RefundSubmissions::RefundSubmissions(std::string saleId, std::function<std::string()> newId)
    : saleId_(std::move(saleId)), newId_(std::move(newId)) {}

// Only the latest request is remembered, so going back to an earlier reason or choice after a
// different one creates a new request. The returned reference points into last_, and a later call
// with changed input overwrites what it refers to.
const SaleRefundRequest& RefundSubmissions::requestFor(const std::string& reason, const Json& lineItems) {
    if (!last_ || last_->reason != reason || last_->lineItems != lineItems) {
        last_ = SaleRefundRequest::create(saleId_, reason, lineItems, newId_);
    }
    return *last_;
}

}  // namespace nelvo
