/*
 * Turns the widget payload and its nested cards, metrics, items and actions into JSON, and
 * supplies the action links and the list of card kinds. The payload's toJson calls that of its
 * cards, which in turn call those of their parts through listOf. Optional values are written as
 * null rather than left out, so an object has the same keys whatever its content.
 */
#include "features/home_widgets/domain/home_widget_models.h"

namespace nelvo {
namespace {

Json optionalText(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

template <class T>
Json listOf(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& v : values) {
        out.push_back(v.toJson());
    }
    return out;
}

}  // namespace

QString nelvoWidgetUri(const QString& action) {
    // The action is appended as it is. homeWidgetActionFromLink reads back only the first path
    // segment, so an action with a slash in it would come back cut short.
    return QStringLiteral("nelvopos://widget/") + action;
}

const std::vector<std::string>& homeWidgetKinds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> kinds{
        "today_sales",  "low_stock_alert", "cash_register_summary", "top_selling_product", "daily_profit",
        "pending_sync", "quick_actions",   "customer_credit",       "expense_snapshot",    "business_health"};
    return kinds;
}

Json NelvoWidgetMetric::toJson() const {
    return Json{{"label", label}, {"value", value}, {"tone", tone}};
}

Json NelvoWidgetListItem::toJson() const {
    return Json{{"title", title},
                {"subtitle", optionalText(subtitle)},
                {"value", value},
                {"tone", tone},
                {"image", optionalText(image)}};
}

Json NelvoWidgetAction::toJson() const {
    return Json{{"id", id}, {"label", label}, {"route", route}, {"uri", uri}};
}

// The members updatedAt and sparkline become "updated_at" and an array of whole numbers, still in
// minor units. "metadata" has no member behind it and is written as an empty object.
Json NelvoWidgetCardSnapshot::toJson() const {
    Json spark = Json::array();
    for (const std::int64_t v : sparkline) {
        spark.push_back(v);
    }
    return Json{{"kind", kind},
                {"title", title},
                {"primary", primary},
                {"subtitle", subtitle},
                {"status", status},
                {"accent", accent},
                {"route", optionalText(route)},
                {"footer", optionalText(footer)},
                {"progress", progress ? Json(*progress) : Json(nullptr)},
                {"trend", trend ? Json(*trend) : Json(nullptr)},
                {"sparkline", spark},
                {"metrics", listOf(metrics)},
                {"items", listOf(items)},
                {"actions", listOf(actions)},
                {"metadata", Json::object()},
                {"updated_at", updatedAt}};
}

Json NelvoHomeWidgetsPayload::toJson() const {
    // The cards keep the order of the vector; nothing here sorts them by kind or checks their
    // number.
    return Json{{"schema", kSchema},
                {"store_id", storeId},
                {"currency_code", currencyCode},
                {"generated_at", generatedAt},
                {"widgets", listOf(widgets)}};
}

}  // namespace nelvo
