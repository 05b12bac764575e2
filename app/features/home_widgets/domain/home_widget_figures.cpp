/*
 * Adds up sales, stock rows and debtors into the figures behind the widget cards. The add methods
 * are fed one record at a time and keep running totals, so no record has to be read twice.
 * Products are gathered by id, low stock is cut to three rows as it arrives, and topProduct picks
 * the best seller from what has been added so far. The free functions hold the rules for images,
 * stock severity, payments and rounding.
 */
#include "features/home_widgets/domain/home_widget_figures.h"

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

// Trims the text as well: "  ab " has its first kept character at 2 and its last at 3, which gives
// "ab". Text of blanks alone counts as missing.
std::optional<std::string> nonBlank(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string text = value.get<std::string>();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A key that holds a blank or something other than text does not end the search; the next key is
// tried.
std::optional<std::string> firstOf(const Json& object, std::initializer_list<const char*> keys) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    for (const char* key : keys) {
        const auto it = object.find(key);
        if (it != object.end()) {
            if (auto text = nonBlank(*it)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

// Higher severity comes first, then the smaller available quantity. Equal rows compare false both
// ways, as std::upper_bound needs.
bool lowFirst(const HomeWidgetStockRow& a, const HomeWidgetStockRow& b) {
    const int sa = homeWidgetStockSeverity(a);
    const int sb = homeWidgetStockSeverity(b);
    return sa != sb ? sa > sb : a.availableQuantity < b.availableQuantity;
}

std::string lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes beyond ASCII can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::int64_t homeWidgetMinor(double major) {
    // Rounding rather than truncating matters: 19.99 * 100.0 is slightly below 1999 in binary and
    // would otherwise become 1998.
    return static_cast<std::int64_t>(std::round(major * 100.0));
}

std::optional<std::string> homeWidgetImageFromMedia(const Json& media) {
    if (auto direct = firstOf(media, {"thumbnail_url", "thumbnail", "url", "image", "featured_image_url"})) {
        return direct;
    }
    if (!media.is_object()) {
        return std::nullopt;
    }
    const auto images = media.find("images");
    if (images == media.end() || !images->is_array() || images->empty()) {
        return std::nullopt;
    }
    const Json& first = images->front();
    if (first.is_object()) {
        return firstOf(first, {"thumbnail_url", "url", "path"});
    }
    return nonBlank(first);
}

bool homeWidgetIsLowStock(const HomeWidgetStockRow& row) {
    if (row.status == "low" || row.status == "critical" || row.status == "out_of_stock") {
        return true;
    }
    // A reorder level of 0 sets no threshold, so a "healthy" row with nothing available is not low
    // here. A "healthy" row with 4 available and a reorder level of 5 is.
    return row.reorderLevel > 0 && row.availableQuantity <= row.reorderLevel;
}

int homeWidgetStockSeverity(const HomeWidgetStockRow& row) {
    if (row.status == "out_of_stock") {
        return 4;
    }
    if (row.status == "critical") {
        return 3;
    }
    if (row.status == "low") {
        return 2;
    }
    // Reached by rows that are low through their reorder level alone: 4 available with a minimum
    // of 2 gives 0, and 2 available gives 1.
    return row.availableQuantity <= row.minimumLevel ? 1 : 0;
}

void addHomeWidgetPayments(HomeWidgetPaymentTotals& totals, const std::vector<CartPayment>& payments) {
    for (const CartPayment& payment : payments) {
        const std::string method = lower(payment.method);
        if (method == "cash") {
            totals.cash += payment.amountMinor;
            // Cash without a tendered amount yields no change. A payment of 1500 with 2000
            // tendered adds 1500 to cash and 500 to change, and a smaller tender never makes
            // change negative.
            const std::int64_t tendered = payment.tenderedAmountMinor.value_or(payment.amountMinor);
            totals.change += std::max<std::int64_t>(0, tendered - payment.amountMinor);
        } else if (method.find("card") != std::string::npos) {
            totals.card += payment.amountMinor;
        } else if (method.find("mobile") != std::string::npos || method.find("money") != std::string::npos) {
            totals.mobileMoney += payment.amountMinor;
        }
    }
}

int HomeWidgetFigures::bucketOf(const DateTime& soldAt) {
    // Hour 15 falls into bucket 7 and hour 23 into bucket 11, the last of the twelve.
    return std::clamp(soldAt.toLocal().hour() / 2, 0, 11);
}

void HomeWidgetFigures::addTodaySale(const HomeWidgetSaleSummary& sale, const DateTime& now) {
    addTodaySale(sale, bucketOf(sale.soldAt.value_or(now)));
}

void HomeWidgetFigures::addTodaySale(const HomeWidgetSaleSummary& sale, int bucket) {
    todayTotal += sale.grandTotalMinor;
    ++todayCount;
    buckets[static_cast<std::size_t>(std::clamp(bucket, 0, 11))] += sale.grandTotalMinor;
    addHomeWidgetPayments(payments, sale.payments);
    for (const HomeWidgetSaleLine& line : sale.lines) {
        // Revenue and cost count each line by whole units; the quantity keeps its fraction.
        const double rounded = std::round(line.quantity);
        // The map stores a position, not a pointer, because products may move its elements when it
        // grows. The position equals the size before the push_back, so the two must stay in step.
        const auto [slot, added] = productAt.try_emplace(line.productId, products.size());
        if (added) {
            products.push_back(HomeWidgetProductAggregate{
                .productId = line.productId, .name = line.productName, .image = line.image});
        }
        HomeWidgetProductAggregate* it = &products[slot->second];
        it->quantity += line.quantity;
        it->revenueMinor +=
            static_cast<std::int64_t>(std::round(static_cast<double>(line.unitPriceMinor) * rounded));
        costMinor += static_cast<std::int64_t>(std::round(static_cast<double>(line.costMinor) * rounded));
    }
}

void HomeWidgetFigures::addStockRow(HomeWidgetStockRow row) {
    ++stockRowCount;
    if (!homeWidgetIsLowStock(row)) {
        return;
    }
    ++lowStockCount;
    // A row equal to one already kept goes after it, so the earlier one wins the last place. A
    // position of 3 or more means that three kept rows rank at least as high.
    const auto at = std::upper_bound(lowStock.begin(), lowStock.end(), row, lowFirst);
    if (at - lowStock.begin() < 3) {
        lowStock.insert(at, std::move(row));
        if (lowStock.size() > 3) {
            lowStock.pop_back();
        }
    }
}

void HomeWidgetFigures::addDebtor(HomeWidgetDebtor debtor) {
    // Written as a negation so that a NaN balance is turned away too.
    if (!(debtor.debtBalance > 0)) {
        return;
    }
    ++debtorCount;
    debtTotal += homeWidgetMinor(debtor.debtBalance);
    // On equal balances the debtor added first stays on top.
    if (!topDebtor || debtor.debtBalance > topDebtor->debtBalance) {
        topDebtor = std::move(debtor);
    }
}

const HomeWidgetProductAggregate* HomeWidgetFigures::topProduct() const {
    const HomeWidgetProductAggregate* top = nullptr;
    for (const HomeWidgetProductAggregate& p : products) {
        // Equal revenue keeps the product sold first. The pointer leads into products, so adding
        // another sale can invalidate it.
        if (!top || p.revenueMinor > top->revenueMinor) {
            top = &p;
        }
    }
    return top;
}

}  // namespace nelvo
