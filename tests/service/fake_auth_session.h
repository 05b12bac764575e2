#pragma once

#include "fake_service.h"

#include <optional>

namespace nelvo::test {

// The live session behind the request's bearer token in accounts()["sessions"], or nullptr.
Json* fakeSessionOf(const FakeRequest& request, FakeService& service);

// The 401 answer for a request without a bearer token and a tenant code, or nothing. For routes
// that take any token, so tests need not sign in first.
std::optional<FakeResponse> fakeTenantCallRefusal(const FakeRequest& request);

}  // namespace nelvo::test
