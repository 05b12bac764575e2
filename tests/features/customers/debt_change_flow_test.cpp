/*
 * Checks that a debt is changed from the balance the service holds now, and that nothing is sent
 * when that balance cannot be relied on. Each test sets up the local store, the outbox and the
 * fake service, runs a payment or a write-off through DebtChangeFlow, and reads the PUT body and
 * the local row. The flow syncs first and then sends the customer, so a test has to arrange
 * waiting sales, service changes and scripted failures before it starts the flow.
 */
#include "features/customers/presentation/controllers/debt_change_flow.h"

#include "features/sale/data/datasources/pos_sale_rows.h"

#include "features/sale/core/pos_sync_fixture.h"
#include "local_stores.h"

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

// A till that sold to customer c1 on credit, over the fake service on loopback: the debt it shows
// may be older than the service's.
class DebtChangeFlowTest : public test::LivePosSyncTest {
public:
    void SetUp() override {
        LivePosSyncTest::SetUp();
        // The same record goes to the service and to the local store, so both start at 100.00,
        // held as 10000 minor units.
        Json c1 = serviceCustomer(100.0);
        test::fakeCatalog(service)["customers"] = Json::array({c1});
        runTask(nelvo::test::localStoresBeside(local).customers->upsertCustomer(PosCustomer::fromApi(c1)));
        // With no customer among the sync records, a pull brings back no change to c1 until
        // raiseDebtAtService puts one there.
        service.state()["sync"]["records"]["customers"] = Json::array();
        service.clearRequests();
    }

    static Json serviceCustomer(double debt) {
        return Json{{"id", "c1"},
                    {"store_id", "MAIN"},
                    {"name", "Ama"},
                    {"customer_code", "C1"},
                    {"credit_limit", 500.0},
                    {"debt_balance", debt},
                    {"credit_days", 14},
                    {"debt_due_date", "2025-11-20T00:00:00.000Z"},
                    {"is_active", true},
                    {"updated_at", "2025-12-01T09:00:00.000Z"}};
    }

    // The service's record changed since this till last pulled.
    void raiseDebtAtService(double debt) {
        // The changed record goes to the catalogue and to the sync records, so that the service's
        // list and its pull agree. Its updated_at is a day later than that of the local copy,
        // which marks it as the newer one.
        Json changed = serviceCustomer(debt);
        changed["updated_at"] = "2025-12-02T09:00:00.000Z";
        test::fakeCatalog(service)["customers"] = Json::array({changed});
        service.state()["sync"]["records"]["customers"] = Json::array({changed});
    }

    // A credit sale waiting in the outbox.
    void unsentSaleTo(const std::string& customerId, const std::string& localId) {
        // The sale is keyed by localId, and the outbox entry carries the same value as its client
        // reference, which ties the two together. Both also name the customer.
        PosSaleRecord sale;
        sale.localId = localId;
        sale.localSaleNumber = "SALE-" + localId;
        sale.storeId = "MAIN";
        sale.branchId = "CITY";
        sale.customerId = customerId;
        sale.grandTotalMinor = 8000;
        sale.soldAt = now();
        const Json payload{{"client_reference", localId}, {"store_id", "MAIN"}, {"customer_id", customerId}};
        sale.remotePayload = JsonObject(payload);
        // The sale row and its outbox entry go into one serialized write, as they describe the
        // same unsent sale.
        runTask(db->serializedWrite([&](SqlConnection& c) {
            tables.posSaleEntries().upsert(c, saleToCompanion(sale, now()));
            outbox->enqueue(c, OutboxRepository::NewSale{.clientReference = localId,
                                                         .branchId = std::string("CITY"),
                                                         .businessId = "ACME",
                                                         .payload = payload});
        }));
    }

    DebtChangeFlow flow() {
        // The session is handed over as a function, so the flow asks for it when needed and does
        // not keep a copy from this moment.
        return DebtChangeFlow(
            debtChangePorts(repository, [this] { return std::optional<AppSession>(session); }));
    }
    PosCustomer shownCard() {
        // Reads the row anew on each call, so a call after a change shows what was saved. SetUp
        // stored c1, and the dereference relies on that.
        return *runTask(nelvo::test::localStoresBeside(local).customers->readCustomer("c1"));
    }
    std::vector<test::FakeRequest> puts() { return service.requestsTo("PUT", "/customers/c1"); }
};

TEST_F(DebtChangeFlowTest, APaymentIsTakenFromTheDebtTheServiceHoldsNowNotFromTheCard) {
    const PosCustomer card = shownCard();
    // The card shows 100.00 while the service is about to hold 180.00. The card is passed on
    // unchanged, so a result of 50.00 would mean that the old figure was used.
    ASSERT_EQ(card.debtBalanceMinor, 10000);
    raiseDebtAtService(180.0);

    DebtChangeFlow f = flow();
    const DebtChangeFlow::Outcome outcome = runTask(f.recordPayment(card, "MAIN", std::string("CITY"), 5000));

    ASSERT_EQ(puts().size(), 1u);
    const Json body = puts()[0].json();
    // 180.00 at the service less the payment of 5000 minor units leaves 130.00.
    EXPECT_EQ(body["debt_balance"], 130.0);
    EXPECT_EQ(body["debt_due_date"], "2025-11-20T00:00:00.000Z") << "a payment keeps the due date";
    EXPECT_EQ(body["credit_days"], 14);
    EXPECT_EQ(outcome.before.debtBalanceMinor, 18000);
    EXPECT_EQ(shownCard().debtBalanceMinor, 13000) << "the service's answer is the local row";
    // The push ran before the pull, so a sale just made is counted in what is pulled.
    const auto& log = service.requests();
    // Gives the position of the first request to a path, or the size of the log when there is
    // none. A pull that never ran would thus sort last and fail the comparison.
    const auto at = [&log](const char* path) {
        return std::find_if(log.begin(), log.end(), [path](const auto& r) { return r.path == path; }) -
               log.begin();
    };
    EXPECT_LT(at("/sync/pull"), at("/customers/c1"));
}

// Declared ahead because each case takes the fixture by reference, while the fixture itself holds
// the list of cases.
class UntrustedDebtTest;

struct UntrustedDebtCase {
    const char* name;
    std::function<void(UntrustedDebtTest&)> arrange;
    DebtChangeRefusal reason;
};

// The parameter is an index into cases() and not the case itself, since the cases need the
// complete fixture type.
class UntrustedDebtTest : public DebtChangeFlowTest, public ::testing::WithParamInterface<int> {
public:
    // Both the payment and the write-off meet the failure: a scripted answer serves one request.
    void failTwice(const QByteArray& method, const QString& path, int status) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            service.script(method, path, FakeResponse::json(status, Json{{"message", "Down."}}));
        }
    }

    static const std::vector<UntrustedDebtCase>& cases() {
        // A function-local static is built once and lives to the end of the program, so the
        // reference a test keeps to one case stays valid.
        static const std::vector<UntrustedDebtCase> all{
            {"a sale to the customer the push could not send",
             [](UntrustedDebtTest& t) {
                 // The failing push leaves the sale in the outbox, so the service's debt for c1
                 // does not include it yet.
                 t.unsentSaleTo("c1", "s1");
                 t.failTwice("POST", "/sync/push", 500);
             },
             DebtChangeRefusal::unsentSale},
            {"the pull failed", [](UntrustedDebtTest& t) { t.failTwice("POST", "/sync/pull", 500); },
             DebtChangeRefusal::balanceNotCurrent},
            {"the pull was refused", [](UntrustedDebtTest& t) { t.failTwice("POST", "/sync/pull", 401); },
             DebtChangeRefusal::balanceNotCurrent},
        };
        return all;
    }
};

TEST_P(UntrustedDebtTest, NothingIsSentAndTheCustomerIsUnchanged) {
    const UntrustedDebtCase& c = cases()[std::size_t(GetParam())];
    SCOPED_TRACE(c.name);
    // Has to come before the loop: it queues one failure for the payment and one for the write-off
    // that follows.
    c.arrange(*this);
    for (const bool writeOff : {false, true}) {
        DebtChangeFlow f = flow();
        try {
            if (writeOff) {
                runTask(f.writeOff(shownCard(), "MAIN", std::nullopt));
            } else {
                runTask(f.recordPayment(shownCard(), "MAIN", std::nullopt, 5000));
            }
            // Reached only when no exception was thrown. A refusal jumps to the catch, which
            // checks its reason.
            ADD_FAILURE() << "expected a refusal";
        } catch (const DebtChangeRefused& refused) {
            EXPECT_EQ(refused.reason(), c.reason);
        }
    }
    // Checked after both attempts, so neither may have sent a change or touched the local row.
    EXPECT_TRUE(puts().empty());
    EXPECT_EQ(shownCard().debtBalanceMinor, 10000);
}

// The range must match the number of entries in cases(): a fourth entry would not run until this
// becomes Range(0, 4), and a larger range would index past the end.
INSTANTIATE_TEST_SUITE_P(Cases, UntrustedDebtTest, ::testing::Range(0, 3));

TEST_F(DebtChangeFlowTest, AnUnsentSaleOfAnotherCustomerDoesNotHoldBackTheChange) {
    // The push fails here too, so a sale is still waiting, but it belongs to c2 and leaves the
    // balance of c1 complete.
    unsentSaleTo("c2", "s2");
    service.script("POST", "/sync/push", FakeResponse::json(500, Json{{"message", "Down."}}));
    DebtChangeFlow f = flow();
    runTask(f.recordPayment(shownCard(), "MAIN", std::nullopt, 2500));
    ASSERT_EQ(puts().size(), 1u);
    // 100.00 less 2500 minor units leaves 75.00.
    EXPECT_EQ(puts()[0].json()["debt_balance"], 75.0);
}

TEST_F(DebtChangeFlowTest, AWriteOffClearsTheDebtAndTheDueDateAndKeepsTheCreditDays) {
    raiseDebtAtService(180.0);
    DebtChangeFlow f = flow();
    runTask(f.writeOff(shownCard(), "MAIN", std::string("CITY")));
    ASSERT_EQ(puts().size(), 1u);
    const Json body = puts()[0].json();
    EXPECT_EQ(body["debt_balance"], 0.0);
    // The due date goes out as null, where a payment sends the old date again.
    EXPECT_TRUE(body["debt_due_date"].is_null());
    EXPECT_EQ(body["credit_days"], 14);
    EXPECT_EQ(body["branch_id"], "CITY");
    EXPECT_EQ(shownCard().debtBalanceMinor, 0);
}

}  // namespace
}  // namespace nelvo
