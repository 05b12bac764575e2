#pragma once

#include "core/json/json.h"
#include "features/sale/data/datasources/sale_refund_request.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One line of a sale that can still be refunded, and how much of it the cashier chose.
struct RefundLine {
    std::string id{};
    std::string name{};
    double available = 0;
    double chosen = 0;
    bool operator==(const RefundLine&) const = default;
};

// The lines of the service's form of a sale with something left to refund ("quantity" less
// "refunded_quantity", a missing one counting as 0). Throws std::runtime_error when "line_items" is
// not a list or a quantity is not a number.
std::vector<RefundLine> refundLinesFrom(const Json& serviceSale);

// 3 as "3", 2.5 as "2.50".
QString refundQuantityText(double quantity);

bool canAddOne(const RefundLine& line);
bool canTakeOne(const RefundLine& line);
// One more, but never past what is left: 1 of 1.5 goes to 1.5, not 2.
void addOne(RefundLine& line);
void takeOne(RefundLine& line);

// {"sale_line_item_id", "quantity"} of each chosen line, in the dialog's order.
Json chosenRefundItems(const std::vector<RefundLine>& lines);

// The message that stops a submission, tested in this order; none when it may go.
std::optional<QString> refundFormError(const QString& reason, const std::vector<RefundLine>& lines);
std::optional<QString> voidFormError(const QString& reason);

// The refund requests of one open dialog. Pressing submit again with the same reason and lines
// (after a time-out, say) sends the same request, so the service applies it once; changing either
// makes a new refund with its own reversal reference.
class RefundSubmissions {
public:
    explicit RefundSubmissions(std::string saleId, std::function<std::string()> newId = {});
    const SaleRefundRequest& requestFor(const std::string& reason, const Json& lineItems);

private:
    std::string saleId_;
    std::function<std::string()> newId_;
    std::optional<SaleRefundRequest> last_;
};

}  // namespace nelvo
