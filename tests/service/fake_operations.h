#pragma once

#include "fake_service.h"

namespace nelvo::test {

// The operations state of the fake service, state()["operations"]: one list of service records
// per resource, each record with its "id" and, where the resource belongs to a store, its
// "store_id" (and "branch_id" where it has one): "movements", "reorder_suggestions", "warehouses",
// "adjustments", "alerts", "count_sessions", "purchase_orders", "purchase_entries",
// "purchase_returns", "transfers", "suppliers" (no store) and "branches". Tests add records there.
Json& fakeOperations(FakeService& service);

// The count-session scan route, for a test that wraps it (to lose its answer, say): it remembers
// each "operation_id" of a session and answers a repeated one as before without counting again.
FakeResponse fakeCountSessionScan(const FakeRequest& request, FakeService& service);

}  // namespace nelvo::test
