#include "fake_auth_session.h"
#include "fake_service.h"

namespace nelvo::test {
namespace {

// One product's analytics: state()["product_analytics"][product id] is the answer's "data" (an
// empty object when none is set); state()["product_analytics_status"], when set, is answered
// instead with that status. Every request's product id and period is logged in
// state()["product_analytics_requests"].
FakeResponse productAnalytics(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const std::string id = r.params.value(QStringLiteral("id")).toStdString();
    const std::string period = r.query.queryItemValue(QStringLiteral("period")).toStdString();
    s.state()["product_analytics_requests"].push_back(Json{{"product_id", id}, {"period", period}});
    const Json status = s.state().value("product_analytics_status", Json());
    if (status.is_number_integer()) {
        return FakeResponse::json(status.get<int>(), Json{{"message", "Analytics are unavailable."}});
    }
    const Json all = s.state().value("product_analytics", Json::object());
    return FakeResponse::ok(Json{{"data", all.value(id, Json::object())}});
}

// The tenant's exchange rates: state()["exchange_rates"] as the answer's "data" (empty when unset);
// state()["exchange_rates_status"], when set, is answered instead with that status.
FakeResponse exchangeRates(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const Json status = s.state().value("exchange_rates_status", Json());
    if (status.is_number_integer()) {
        return FakeResponse::json(status.get<int>(), Json{{"message", "Exchange rates are unavailable."}});
    }
    return FakeResponse::ok(Json{{"data", s.state().value("exchange_rates", Json::array())}});
}

// Product events: accepted and counted in state()["analytics_events"].
const FakeRouteModule analyticsRoutes{"analytics", [](FakeService& s) {
                                          s.route("POST", "/analytics/events",
                                                  [](const FakeRequest& r, FakeService& svc) {
                                                      svc.state()["analytics_events"].push_back(r.json());
                                                      return FakeResponse::json(201, Json{{"ok", true}});
                                                  });
                                          s.route("GET", "/analytics/products/:id", productAnalytics);
                                          s.route("GET", "/exchange-rates", exchangeRates);
                                      }};

}  // namespace
}  // namespace nelvo::test
