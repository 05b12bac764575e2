/*
 * Drives saveDebtPayment through in-memory ports and checks what reaches the payment log. Every
 * run builds ports and a log callback from one Till, whose flags choose the ending and whose
 * vectors record what was saved and logged. A flag has to be set before the task runs, because the
 * port lambdas read it when they are called. The cases cover a completed payment, a refusal before
 * saving and an exception during saving.
 */
#include "features/customers/presentation/controllers/debt_payment_save.h"

#include "run_task.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

struct Till {
    bool unsentSale = false;
    bool serviceRefusesSave = false;
    std::vector<Json> saved;
    std::vector<DebtPaymentRecord> logged;

    // The lambdas capture this, so the Till must outlive the task that uses them. Each call
    // returns fresh ports over the same flags and vectors, which lets one Till serve several
    // payments.
    DebtChangePorts ports() {
        DebtChangePorts p;
        p.pushPendingSales = []() -> QCoro::Task<void> { co_return; };
        p.hasUnsentSaleFor = [this](std::string) -> QCoro::Task<bool> { co_return unsentSale; };
        p.pullChanges = []() -> QCoro::Task<bool> { co_return true; };
        p.readCustomer = [](std::string id) -> QCoro::Task<std::optional<PosCustomer>> {
            PosCustomer current;
            current.id = id;
            current.name = "Ama";
            current.debtBalanceMinor = 10'000;
            co_return std::optional<PosCustomer>(current);
        };
        p.saveCustomer = [this](std::string id, Json record) -> QCoro::Task<PosCustomer> {
            if (serviceRefusesSave) {
                // Thrown before the push_back, so a rejected save leaves no entry in saved. The
                // exception surfaces where the coroutine is awaited.
                throw std::runtime_error("service said no");
            }
            saved.push_back(record);
            PosCustomer after;
            after.id = id;
            co_return after;
        };
        return p;
    }
    std::function<void(DebtPaymentRecord)> log() {
        return [this](DebtPaymentRecord record) { logged.push_back(std::move(record)); };
    }
};

DebtPaymentEntry payment(QString note) {
    DebtPaymentEntry entry;
    entry.customer.id = "c1";
    entry.customer.name = "Ama";
    entry.storeId = "MAIN";
    entry.branchId = "CITY";
    // Paying 2,500 against the 10,000 that readCustomer reports keeps this a partial payment.
    entry.amountMinor = 2'500;
    entry.method = "mobile";
    entry.date = DateTime::fromQDateTime(QDateTime(QDate(2026, 2, 3), QTime(10, 0), QTimeZone::utc()));
    entry.note = std::move(note);
    return entry;
}

TEST(DebtPaymentSaveTest, ASavedPaymentGoesIntoTheLogWithItsMethodDateAndNote) {
    Till till;
    const DebtChangeResult result =
        runTask(saveDebtPayment(till.ports(), till.log(), payment("paid at market")));
    EXPECT_TRUE(result.done);
    ASSERT_EQ(till.saved.size(), 1u);
    // ASSERT rather than EXPECT, since the next line indexes the vector and must not run when it
    // is empty.
    ASSERT_EQ(till.logged.size(), 1u);
    const DebtPaymentRecord& record = till.logged[0];
    EXPECT_EQ(record.customerId, "c1");
    EXPECT_EQ(record.customerName, "Ama");
    EXPECT_EQ(record.amountMinor, 2'500);
    EXPECT_EQ(record.method, "mobile");
    EXPECT_EQ(record.date, payment({}).date);
    EXPECT_EQ(record.note, std::optional<std::string>("paid at market"));
    EXPECT_FALSE(record.id.empty());

    // The till is reused, so the second record lands at index 1. A null QString has to arrive as
    // nullopt, not as an empty string.
    runTask(saveDebtPayment(till.ports(), till.log(), payment(QString())));
    ASSERT_EQ(till.logged.size(), 2u);
    EXPECT_EQ(till.logged[1].note, std::nullopt);
}

TEST(DebtPaymentSaveTest, ARefusedOrFailedPaymentLogsNothingAndSaysWhy) {
    Till refusing;
    refusing.unsentSale = true;
    const DebtChangeResult refused = runTask(saveDebtPayment(refusing.ports(), refusing.log(), payment({})));
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.refusal, DebtChangeRefusal::unsentSale);
    EXPECT_EQ(refused.failure, nullptr);
    EXPECT_TRUE(refusing.saved.empty());
    EXPECT_TRUE(refusing.logged.empty());

    Till failing;
    failing.serviceRefusesSave = true;
    const DebtChangeResult failed = runTask(saveDebtPayment(failing.ports(), failing.log(), payment({})));
    EXPECT_FALSE(failed.done);
    // A refusal and a failure exclude each other: here the optional is empty and the exception
    // pointer is set, the reverse of the case above.
    EXPECT_FALSE(failed.refusal);
    EXPECT_NE(failed.failure, nullptr);
    EXPECT_TRUE(failing.logged.empty());
}

}  // namespace
}  // namespace nelvo
