/*
 * Checks the in-memory search over purchase orders at two levels: the matches object that filters
 * a shared list by a key, and the state object that holds those matches across loads. The first
 * test turns typed text into a key with operationsSearchKey and compares the picked orders both
 * with a written answer and with matchesOperationsSearch over the same four fields, so that the
 * two filters cannot drift apart. The second test leads one state through data, loading and error
 * values and checks when its rows survive.
 */
#include "features/operations/presentation/controllers/purchase_search_lists.h"
#include "features/operations/domain/operations_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace nelvo {
namespace {

// The number doubles as the id, and the branch is the same for each order, so a search on the
// branch name alone cannot tell two of these orders apart.
PurchaseOrderRecord order(const std::string& number, const std::string& supplier, const std::string& status) {
    return PurchaseOrderRecord::fromApi(Json{{"id", number},
                                             {"purchase_number", number},
                                             {"status", status},
                                             {"supplier", {{"name", supplier}}},
                                             {"branch", {{"name", "Main"}}}});
}

std::vector<std::string> numbersOf(const OperationsSearchMatches<PurchaseOrderRecord>& matches) {
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        numbers.push_back(matches[i].purchaseNumber);
    }
    return numbers;
}

TEST(PurchaseSearchList, AKeyPicksTheOrdersTheListProvidersWouldKeep) {
    const auto list = std::make_shared<const PurchaseOrderSearchList>(purchaseOrderSearchList(
        {order("PO-1", "Acme Supplies", "draft"), order("PO-2", "Blue Farm", "received"),
         order("PO-12", "Ünal Gıda", "draft")}));
    struct Case {
        std::string typed;
        std::vector<std::string> kept;
    };
    // The padded "  po-1 " must be trimmed and matched without regard to case. It is also
    // contained in PO-12, so both orders are kept, in list order. The empty text keeps the whole
    // list.
    const std::vector<Case> cases{
        {"", {"PO-1", "PO-2", "PO-12"}},
        {"  po-1 ", {"PO-1", "PO-12"}},
        {"ACME", {"PO-1"}},
        {"farm main", {"PO-2"}},  // across two fields
        {"ünal", {"PO-12"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        const std::string key = operationsSearchKey(c.typed);
        EXPECT_EQ(numbersOf(OperationsSearchMatches<PurchaseOrderRecord>(list, key)), c.kept) << c.typed;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const PurchaseOrderRecord& o = (*list)[i];
            const bool kept = std::find(c.kept.begin(), c.kept.end(), o.purchaseNumber) != c.kept.end();
            // The fields go in the order number, supplier, branch, status. "farm main" depends on
            // it, as it joins the end of the supplier name to the start of the branch name. An
            // absent name counts as empty text.
            EXPECT_EQ(kept, matchesOperationsSearch(key, {o.purchaseNumber, o.supplierName.value_or(""),
                                                          o.branchName.value_or(""), o.status}))
                << c.typed << " / " << o.purchaseNumber;
        }
    }
}

TEST(PurchaseSearchList, TheStateKeepsItsRowsWhileAReloadRunsOrFailsWithThemStillHeld) {
    OperationsSearchState<PurchaseOrderRecord> state;
    EXPECT_TRUE(state.loading());
    const auto list = std::make_shared<const PurchaseOrderSearchList>(
        purchaseOrderSearchList({order("PO-1", "Acme", "draft"), order("PO-2", "Blue", "draft")}));
    state.take(AsyncValue<std::shared_ptr<const PurchaseOrderSearchList>>::data(list));
    state.search(operationsSearchKey("blue"));
    ASSERT_NE(state.rows, nullptr);
    EXPECT_EQ(numbersOf(*state.rows), std::vector<std::string>{"PO-2"});
    state.take(AsyncValue<std::shared_ptr<const PurchaseOrderSearchList>>::loading());
    ASSERT_NE(state.rows, nullptr);
    EXPECT_EQ(state.rows->size(), 1u);
    const auto failure = std::make_exception_ptr(std::runtime_error("read failed"));
    // This error still carries the earlier list, so the state does not count as failed. The later
    // error carries no list, and that one makes failed() true.
    state.take(AsyncValue<std::shared_ptr<const PurchaseOrderSearchList>>::error(failure, list));
    EXPECT_FALSE(state.failed()) << "a failed reload keeps what was shown";
    EXPECT_EQ(state.rows->size(), 1u);
    state.take(AsyncValue<std::shared_ptr<const PurchaseOrderSearchList>>::error(failure));
    EXPECT_TRUE(state.failed());
}

}  // namespace
}  // namespace nelvo
