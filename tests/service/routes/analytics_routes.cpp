#include "fake_service.h"

namespace nelvo::test {
namespace {

// Product events: accepted and counted in state()["analytics_events"].
const FakeRouteModule analyticsRoutes{"analytics", [](FakeService& s) {
                                          s.route("POST", "/analytics/events",
                                                  [](const FakeRequest& r, FakeService& svc) {
                                                      svc.state()["analytics_events"].push_back(r.json());
                                                      return FakeResponse::json(201, Json{{"ok", true}});
                                                  });
                                      }};

}  // namespace
}  // namespace nelvo::test
