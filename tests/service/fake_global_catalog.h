#pragma once

#include "fake_service.h"

#include <string>
#include <vector>

namespace nelvo::test {

// The global catalogue of the fake service, state()["global_catalog"]: "products" (catalogue
// products as the service describes them) and "categories" (the category tree, each with its
// "children"). Tests add records there.
Json& fakeGlobalCatalog(FakeService& service);

// Queues, for the next fetch of one catalogue product (whatever id it asks for), the answer for
// `id` as it stands now, sent `delayMs` late: lets a test answer two fetches out of order.
void scriptGlobalProductAnswer(FakeService& service, const std::string& id, int delayMs);
// Queues, for the next browse, the listed catalogue products as its page, sent `delayMs` late.
void scriptGlobalBrowseAnswer(FakeService& service, const std::vector<std::string>& ids, int delayMs);
// A chain of `levels` categories, each the only child of the one above ("level-1" at the top).
Json globalCategoryChain(int levels);

}  // namespace nelvo::test
