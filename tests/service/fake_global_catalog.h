#pragma once

#include "fake_service.h"

#include <string>
#include <vector>

namespace nelvo::test {

// The global catalogue of the fake service, state()["global_catalog"]: "products" (catalogue
// products as the service describes them) and "categories" (the category tree, each with its
// "children"). Tests add records there.
Json& fakeGlobalCatalog(FakeService& service);

// Every answer for the catalogue product `id` is sent `delayMs` late, so a test can have requests
// answered in another order than they were made, whatever order they reach the service in.
void delayGlobalProduct(FakeService& service, const std::string& id, int delayMs);
// Every browse whose "q" is `query` is answered `delayMs` late.
void delayGlobalBrowse(FakeService& service, const std::string& query, int delayMs);
// A chain of `levels` categories, each the only child of the one above ("level-1" at the top).
Json globalCategoryChain(int levels);

}  // namespace nelvo::test
