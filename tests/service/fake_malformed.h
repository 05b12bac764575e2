#pragma once

#include "fake_service.h"

#include <functional>
#include <vector>

namespace nelvo::test {

// Every way a field is made wrong: another type, empty, absurdly large or deep.
std::vector<Json> fakeWrongValues();

// Sends `body` with each of its members (at any depth, the first two items of an array) in turn
// missing and then in turn each wrong value, and last the whole body as each wrong value.
void fakeForEachMalformed(const Json& body, const std::function<void(const Json&)>& send);

}  // namespace nelvo::test
