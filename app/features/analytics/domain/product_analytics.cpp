/*
 * Decodes one product's analytics and prepares the figures, labels and tones its charts show.
 * Decoding is lenient, unlike that of the dashboard: member turns any absent value into a shared
 * null, and the small readers built on it answer with none, zero or an empty list instead of
 * throwing on an unexpected kind. fromJson combines those readers into the snapshot. The functions
 * after it are pure and work on the decoded parts.
 */
#include "features/analytics/domain/product_analytics.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

// Returns a reference, so the null for absent keys has to be static to outlive the call. Because a
// non-object also yields null, lookups can be chained without checks in between. A found value is
// valid only as long as the object it came from.
const Json& member(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object()) {
        return none;
    }
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

// Accepts numbers sent as text: " 12.5 " gives 12.5. The text must use a decimal point, so "12,5"
// gives none, as do flags, lists and objects.
std::optional<double> numberOrNone(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        bool ok = false;
        const double parsed = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed)) {
            return parsed;
        }
    }
    return std::nullopt;
}

// None for a missing or null value; anything else read as a number (0 when it is none).
std::optional<double> presentNumber(const Json& value) {
    // Keeps "not sent" apart from "sent but unreadable": null gives none, while "abc" gives 0 and
    // still counts as present.
    return value.is_null() ? std::nullopt : std::optional<double>(numberOrNone(value).value_or(0));
}

double number(const Json& object, const char* key) {
    return numberOrNone(member(object, key)).value_or(0);
}

// The value's text form: texts as they are, numbers and flags written out; none for null.
std::optional<std::string> textOrNone(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    // Empty text is returned as present, so a caller's value_or fallback applies only to missing
    // or null members.
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Lists and objects come here too and are returned as their JSON text.
    return value.dump();
}

std::optional<DateTime> dateOrNone(const Json& object, const char* key) {
    const Json& value = member(object, key);
    return value.is_string() ? DateTime::tryParse(value.get<std::string>()) : std::nullopt;
}

// T is named by the caller and Read is deduced. Elements that are not objects are skipped, so the
// result can be shorter than the list sent and its positions may differ.
template <class T, class Read>
std::vector<T> listOf(const Json& object, const char* key, Read read) {
    std::vector<T> items;
    const Json& list = member(object, key);
    if (!list.is_array()) {
        return items;
    }
    for (const Json& element : list) {
        if (element.is_object()) {
            items.push_back(read(element));
        }
    }
    return items;
}

}  // namespace

std::string analyticsPeriodValue(AnalyticsPeriod period) {
    switch (period) {
        case AnalyticsPeriod::last7Days:
            return "last_7_days";
        case AnalyticsPeriod::last30Days:
            return "last_30_days";
        case AnalyticsPeriod::last90Days:
            return "last_90_days";
    }
    return "last_30_days";
}

QString analyticsPeriodLabel(AnalyticsPeriod period) {
    switch (period) {
        case AnalyticsPeriod::last7Days:
            return QStringLiteral("7D");
        case AnalyticsPeriod::last30Days:
            return QStringLiteral("30D");
        case AnalyticsPeriod::last90Days:
            return QStringLiteral("90D");
    }
    return QStringLiteral("30D");
}

ProductAnalyticsSnapshot ProductAnalyticsSnapshot::fromJson(const Json& json) {
    ProductAnalyticsSnapshot snapshot;
    // Without a "product" object this is the shared null, and the currency below simply stays
    // unset.
    const Json& product = member(json, "product");
    snapshot.currencyCode = textOrNone(product, "currency_code");
    const Json& summary = member(json, "summary");
    // Positional, four doubles in the struct's order.
    snapshot.summary = {number(summary, "units_sold"), number(summary, "revenue"),
                        number(summary, "gross_margin_pct"), number(summary, "stock_value")};
    snapshot.salesTrend = listOf<ProductSalesTrendPoint>(json, "sales_trend", [](const Json& e) {
        return ProductSalesTrendPoint{textOrNone(e, "label").value_or(""), number(e, "revenue")};
    });
    snapshot.purchaseHistory = listOf<ProductCostHistoryEntry>(json, "purchase_history", [](const Json& e) {
        // The last two fields use presentNumber because showsConversion asks whether a base
        // currency cost was sent at all; quantity and unit cost just fall back to 0.
        return ProductCostHistoryEntry{dateOrNone(e, "date"),
                                       textOrNone(e, "supplier_name"),
                                       number(e, "quantity"),
                                       textOrNone(e, "currency_code"),
                                       number(e, "unit_cost"),
                                       presentNumber(member(e, "exchange_rate")),
                                       presentNumber(member(e, "unit_cost_base_currency"))};
    });
    snapshot.movementBreakdown = listOf<ProductMovementStat>(json, "movement_breakdown", [](const Json& e) {
        return ProductMovementStat{textOrNone(e, "movement_type").value_or(""), number(e, "quantity")};
    });
    snapshot.branchBreakdown = listOf<ProductBranchStat>(json, "branch_breakdown", [](const Json& e) {
        return ProductBranchStat{textOrNone(e, "branch_id").value_or(""), textOrNone(e, "branch_name"),
                                 number(e, "stock_on_hand"), number(e, "units_sold")};
    });
    snapshot.alerts = listOf<ProductAnalyticsAlert>(json, "alerts", [](const Json& e) {
        // A missing severity becomes "info", which analyticsAlertTone maps to the info tone.
        return ProductAnalyticsAlert{textOrNone(e, "type").value_or(""),
                                     textOrNone(e, "severity").value_or("info"),
                                     textOrNone(e, "message").value_or("")};
    });
    return snapshot;
}

// Spaces the labels so that about five fit: 30 points give a step of 6. Short series stay at 1, as
// 3 points would otherwise give 0.6 and ask for labels between points; an empty series also gets
// 1, not 0.
double salesTrendLabelInterval(std::size_t points) {
    return std::max(1.0, double(points) / 5.0);
}

std::optional<std::string> salesTrendLabelAt(const std::vector<ProductSalesTrendPoint>& points,
                                             double value) {
    const double rounded = std::round(value);
    if (rounded < 0 || rounded >= double(points.size())) {
        return std::nullopt;
    }
    return points[std::size_t(rounded)].label;
}

// Needs the full total first, hence two passes. The result has one text per movement in the same
// order, so it can be matched by index. Each share is rounded on its own, so three equal
// quantities give "33" three times and the sum is 99. A total of zero or less gives "0"
// throughout.
std::vector<QString> movementShares(const std::vector<ProductMovementStat>& movements) {
    double total = 0;
    for (const ProductMovementStat& movement : movements) {
        total += movement.quantity;
    }
    std::vector<QString> shares;
    for (const ProductMovementStat& movement : movements) {
        shares.push_back(total > 0 ? QString::number(movement.quantity / total * 100, 'f', 0)
                                   : QStringLiteral("0"));
    }
    return shares;
}

// Compares two optionals, so a snapshot without a currency differs from any entry that has one. An
// entry in EUR against a USD snapshot shows the conversion only if its base currency cost was
// present.
bool showsConversion(const ProductCostHistoryEntry& entry,
                     const std::optional<std::string>& snapshotCurrency) {
    return entry.currencyCode && entry.currencyCode != snapshotCurrency &&
           entry.unitCostBaseCurrency.has_value();
}

// The value is already in percent and is not scaled: 12.34 becomes "12.3%".
QString grossMarginText(double percent) {
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

// A ring segment cannot have a negative size, so quantities 5 and -2 give 5 and 0. Entries are
// kept even at zero, which holds the indexes in line with the movements.
std::vector<double> movementRingValues(const std::vector<ProductMovementStat>& movements) {
    std::vector<double> values;
    for (const ProductMovementStat& movement : movements) {
        values.push_back(std::max(0.0, movement.quantity));
    }
    return values;
}

// Uses other words than alertGroupOf: "warning" has its own tone here, while "high" falls through
// to info. The comparison is exact, case included.
AnalyticsAlertTone analyticsAlertTone(const std::string& severity) {
    if (severity == "critical") {
        return AnalyticsAlertTone::critical;
    }
    return severity == "warning" ? AnalyticsAlertTone::warning : AnalyticsAlertTone::info;
}

}  // namespace nelvo
