/*
 * Checks the picker's text search on a small directory in memory: each case runs one search and
 * compares the ids that come back, in order. The matches are pointers to customers, so the tests
 * turn them into ids first.
 */
#include "features/customers/presentation/controllers/customer_picker_filter.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The optional fields are spelled out by every caller, so each row shows which ones a customer
// lacks.
PosCustomer customer(std::string id, std::string name, std::string code, std::optional<std::string> phone,
                     std::optional<std::string> email, std::optional<std::string> reference) {
    PosCustomer c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.customerCode = std::move(code);
    c.phone = std::move(phone);
    c.email = std::move(email);
    c.referenceCode = std::move(reference);
    return c;
}

std::vector<std::string> idsOf(const std::vector<const PosCustomer*>& customers) {
    std::vector<std::string> ids;
    for (const PosCustomer* c : customers) {
        ids.push_back(c->id);
    }
    return ids;
}

TEST(CustomerPickerFilter, MatchesNameCodePhoneEmailAndReferenceIgnoringCaseAndBlanks) {
    // Bright Phiri has neither phone nor email, which makes the search pass over missing fields;
    // he alone has a reference code.
    const std::vector<PosCustomer> directory = {
        customer("c1", "Alice Banda", "CUST-001", "0999 123 456", "alice@shop.test", std::nullopt),
        customer("c2", "Bright Phiri", "CUST-002", std::nullopt, std::nullopt, "REF-77"),
        customer("c3", "Chikondi Mwale", "CUST-003", "0888 000 111", "chikondi@shop.test", std::nullopt),
    };
    // Blank searches match everyone. The others hit one field each, in the middle of it as well:
    // "@shop.test" finds the two customers with an email and skips c2.
    const struct {
        const char* search;
        std::vector<std::string> ids;
    } cases[] = {
        {"", {"c1", "c2", "c3"}}, {"   ", {"c1", "c2", "c3"}},
        {"  ALICE  ", {"c1"}},    {"cust-00", {"c1", "c2", "c3"}},
        {"0888", {"c3"}},         {"@shop.test", {"c1", "c3"}},
        {"ref-77", {"c2"}},       {"nobody", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(idsOf(customersMatching(directory, c.search)), c.ids) << '"' << c.search << '"';
    }
}

}  // namespace
}  // namespace nelvo
