/*
 * Checks the order of the debt payments log and how long it survives changes of sign-in. The
 * fixture replaces the session provider with one that returns its own session field, and signing
 * in or out edits that field and then invalidates the provider. Tests add and remove records
 * through the notifier and read the log back as a list of ids.
 */
#include "features/customers/presentation/controllers/debt_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "core/state/state.h"

#include "fixed_clock.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class DebtPaymentsLogTest : public ::testing::Test {
public:
    void SetUp() override {
        container.overrideWith(signedInSessionProvider, [this](Ref&) { return session; });
        signIn("ACME", "u-1");
    }

    void signIn(const std::string& tenant, const std::string& user) {
        AppSession s;
        s.token = "t";
        s.tenant = TenantContextSnapshot{.id = tenant, .code = tenant, .name = tenant};
        s.user.id = user;
        session = s;
        // The override's result is held by the container, so changing the field alone would not
        // reach the providers that depend on it. Assign first, then invalidate.
        container.invalidate(signedInSessionProvider);
    }
    void signOut() {
        session.reset();
        container.invalidate(signedInSessionProvider);
    }

    DebtPaymentRecord record(const std::string& id, std::int64_t amount) {
        // The last argument supplies the id in place of a generated one, which gives the tests
        // predictable ids to compare.
        return DebtPaymentRecord::create(amount, "Ama", DateTime::now(clock), [id] { return id; });
    }
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& r : container.read(debtPaymentsProvider)) {
            out.push_back(r.id);
        }
        return out;
    }

    test::FixedClock clock;
    std::optional<AppSession> session;
    // Declared after session, so it is destroyed first, while the field that the override reads
    // through this still exists.
    ProviderContainer container;
};

TEST_F(DebtPaymentsLogTest, NewestFirstAndRemovingAnUnknownIdChangesNothing) {
    EXPECT_TRUE(container.read(debtPaymentsProvider).empty());
    container.notifier(debtPaymentsProvider)->add(record("a", 100));
    container.notifier(debtPaymentsProvider)->add(record("b", 200));
    container.notifier(debtPaymentsProvider)->add(record("c", 300));
    EXPECT_EQ(ids(), (std::vector<std::string>{"c", "b", "a"}));
    container.notifier(debtPaymentsProvider)->remove("zzz");
    EXPECT_EQ(ids(), (std::vector<std::string>{"c", "b", "a"}));
    container.notifier(debtPaymentsProvider)->remove("b");
    EXPECT_EQ(ids(), (std::vector<std::string>{"c", "a"}));
}

TEST_F(DebtPaymentsLogTest, TheLogOutlivesASignOutButNotAnotherUserOrTenant) {
    struct Step {
        const char* name;
        std::function<void(DebtPaymentsLogTest&)> act;
        std::vector<std::string> expected;
    };
    container.notifier(debtPaymentsProvider)->add(record("a", 100));
    // The steps run in order on one container, and each starts from the state the last one left.
    // Record a must survive the sign-out for the third step to find it, and the fourth step then
    // empties the log.
    const std::vector<Step> steps{
        {"a revalidation of the same sign-in", [](auto& t) { t.signIn("ACME", "u-1"); }, {"a"}},
        {"a sign-out", [](auto& t) { t.signOut(); }, {"a"}},
        {"the same user again", [](auto& t) { t.signIn("ACME", "u-1"); }, {"a"}},
        {"another user of the tenant", [](auto& t) { t.signIn("ACME", "u-2"); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*this);
        EXPECT_EQ(ids(), step.expected);
    }
    // Record b belongs to ACME and u-2. Signing in to OTHER with the same u-2 changes only the
    // tenant, so an empty log shows that the user id alone does not identify the owner.
    container.notifier(debtPaymentsProvider)->add(record("b", 100));
    signOut();
    signIn("OTHER", "u-2");
    EXPECT_TRUE(ids().empty()) << "another tenant with the same user id";
}

}  // namespace
}  // namespace nelvo
