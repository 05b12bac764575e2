#pragma once

#include "fake_service.h"

namespace nelvo::test {

// The live session behind the request's bearer token in state()["auth"]["sessions"], or nullptr.
Json* fakeSessionOf(const FakeRequest& request, FakeService& service);

}  // namespace nelvo::test
