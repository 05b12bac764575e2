#pragma once

#include "fake_service.h"

namespace nelvo::test {

// The global catalogue of the fake service, state()["global_catalog"]: "products" (catalogue
// products as the service describes them) and "categories" (the category tree, each with its
// "children"). Tests add records there.
Json& fakeGlobalCatalog(FakeService& service);

}  // namespace nelvo::test
