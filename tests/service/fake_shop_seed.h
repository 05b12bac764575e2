#pragma once

#include "fake_service.h"

namespace nelvo::test {

// A shop that shows every screen with real data, for trying the application by hand: two branches
// ("City Centre" and "Lakeside"), `productCount` products (stock rows in both branches for the first
// 2,000 of them, some low and some out), suppliers, purchase orders and entries, customers with
// debts, three weeks of sales with refunds and a void, an open drawer at City Centre, documents,
// a transfer, a stock count, an adjustment and exchange rates. It is made through the service's
// own routes, as a client would, so every figure agrees with the others.
void seedFakeShop(FakeService& service, int productCount);

}  // namespace nelvo::test
