/*
 * Pins down the debt rules: ageing, risk, credit use, payment amounts, request bodies, the
 * filtered customer list and the portfolio totals. Helpers build customers relative to one fixed
 * moment, so due dates expressed as offsets give the same answer on every run. Table cases sit on
 * either side of each boundary. Request bodies are compared as text with golden files, while list
 * results are turned into names for comparison.
 */
#include "features/customers/domain/debt_rules.h"
#include "features/customers/domain/debt_customer_list.h"
#include "features/customers/domain/debt_payment_record.h"
#include "features/customers/domain/debt_portfolio.h"

#include "fixed_clock.h"

#include <QFile>
#include <QRegularExpression>

#include <set>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// In microseconds, the unit addMicroseconds takes: 3,600 seconds times 1,000,000.
constexpr std::int64_t kHour = 3'600'000'000LL;
constexpr std::int64_t kDay = 24 * kHour;

// The helpers and the tests ask for the time separately, so repeated calls have to agree;
// otherwise cases such as due this very moment would drift.
DateTime fixedNow() {
    return DateTime::now(test::FixedClock());
}

// A limit of 0 stands for no credit limit, as the risk cases below expect.
PosCustomer debtor(std::int64_t debtMinor, std::optional<DateTime> due = std::nullopt,
                   std::int64_t limitMinor = 0) {
    PosCustomer c;
    c.id = "c1";
    c.name = "Ama";
    c.debtBalanceMinor = debtMinor;
    c.debtDueDate = due;
    c.creditLimitMinor = limitMinor;
    return c;
}

TEST(DebtRulesTest, TheAgeOfADebtIsCountedInWholeDaysFromItsDueDate) {
    const DateTime now = fixedNow();
    struct Case {
        const char* name;
        std::int64_t debt;
        std::optional<std::int64_t> dueOffset;  // microseconds before now; negative: later
        DebtAgingBucket bucket;
        bool overdue;
    };
    // Being overdue and the day count are separate questions. An hour late is zero whole days but
    // already overdue, so it falls in the first bucket. 30 days and 23 hours is 743 hours, which
    // is still 30 whole days; one more hour makes 31 and moves it to the next bucket.
    const std::vector<Case> cases{
        {"no debt, due last month", 0, 30 * kDay, DebtAgingBucket::current, false},
        {"debt without a due date", 5000, std::nullopt, DebtAgingBucket::current, false},
        {"due later today", 5000, -kHour, DebtAgingBucket::current, false},
        {"due this very moment", 5000, 0, DebtAgingBucket::current, false},
        {"due an hour ago", 5000, kHour, DebtAgingBucket::days1to30, true},
        {"30 whole days", 5000, 30 * kDay, DebtAgingBucket::days1to30, true},
        {"30 days and 23 hours", 5000, 31 * kDay - kHour, DebtAgingBucket::days1to30, true},
        {"31 days", 5000, 31 * kDay, DebtAgingBucket::days31to60, true},
        {"60 days", 5000, 60 * kDay, DebtAgingBucket::days31to60, true},
        {"61 days", 5000, 61 * kDay, DebtAgingBucket::days61to90, true},
        {"90 days", 5000, 90 * kDay, DebtAgingBucket::days61to90, true},
        {"91 days", 5000, 91 * kDay, DebtAgingBucket::days90plus, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sign is flipped so that a positive offset lies in the past: kHour gives a due date
        // one hour ago, and -kHour gives one an hour ahead.
        const auto due = c.dueOffset ? std::optional(now.addMicroseconds(-*c.dueOffset)) : std::nullopt;
        const PosCustomer customer = debtor(c.debt, due);
        EXPECT_EQ(debtAgingBucket(customer, now), c.bucket);
        EXPECT_EQ(isDebtOverdue(customer, now), c.overdue);
    }
}

TEST(DebtRulesTest, RiskAndUtilisationFollowTheCreditLimit) {
    struct Case {
        std::int64_t debt;
        std::int64_t limit;
        // Empty when the customer owes nothing, which differs from noLimit, where there is a debt
        // but no limit to measure it by.
        std::optional<DebtRiskLevel> risk;
        // The two figures have different ceilings. A debt of 160000 against 100000 is 1.6, which
        // the card cuts to 1.0 and the ratio to 1.5. Without a limit the card shows 0.0 while the
        // ratio has no value.
        double card;
        std::optional<double> ratio;
        // Rounded for display only: 0.499 reads 50% yet is still low risk, and 0.99999 reads 100%
        // yet is still medium.
        std::string cardText;
    };
    const std::vector<Case> cases{
        {49900, 100000, DebtRiskLevel::low, 0.499, 0.499, "50%"},
        {50000, 100000, DebtRiskLevel::medium, 0.5, 0.5, "50%"},
        {99999, 100000, DebtRiskLevel::medium, 0.99999, 0.99999, "100%"},
        {100000, 100000, DebtRiskLevel::high, 1.0, 1.0, "100%"},
        {160000, 100000, DebtRiskLevel::high, 1.0, 1.5, "100%"},
        {50000, 0, DebtRiskLevel::noLimit, 0.0, std::nullopt, "0%"},
        // An odd limit halves to .5: 50 of 101 is below half.
        {50, 101, DebtRiskLevel::low, 50.0 / 101.0, 50.0 / 101.0, "50%"},
        {0, 100000, std::nullopt, 0.0, 0.0, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.debt) + " of " + std::to_string(c.limit));
        const PosCustomer customer = debtor(c.debt, std::nullopt, c.limit);
        EXPECT_EQ(debtRiskLevel(customer), c.risk);
        EXPECT_DOUBLE_EQ(debtCardUtilization(customer), c.card);
        // Compares presence first, so the dereference below runs only for cases that expect a
        // value; the noLimit row stops here.
        EXPECT_EQ(debtUtilizationRatio(customer).has_value(), c.ratio.has_value());
        if (c.ratio) {
            EXPECT_DOUBLE_EQ(*debtUtilizationRatio(customer), *c.ratio);
        }
        EXPECT_EQ(debtUtilizationPercentText(debtCardUtilization(customer)), c.cardText);
    }
    // The formatter itself does not cap at 100%; the card's text stays within it because
    // debtCardUtilization has already limited the value.
    EXPECT_EQ(debtUtilizationPercentText(1.5), "150%");
    EXPECT_EQ(debtUtilizationTone(1.0), DebtTone::danger);
    // The warning tone includes its lower bound, so 0.75 is a warning and 0.7499 is still a
    // success.
    EXPECT_EQ(debtUtilizationTone(0.75), DebtTone::warning);
    EXPECT_EQ(debtUtilizationTone(0.7499), DebtTone::success);
}

TEST(DebtRulesTest, AmountsRoundHalfAwayFromZeroAndAPaymentNeverTakesTheDebtBelowZero) {
    struct Case {
        const char* text;
        double amount;
        std::int64_t minor;
    };
    // Text that does not parse as a whole counts as zero, including a grouped number such as
    // 1,234.50, while surrounding spaces are ignored. A minus sign is kept at this stage, so -5
    // becomes -500. 12.345 is 1234.5 minor units, and the half rounds up to 1235.
    const std::vector<Case> cases{
        {"12.345", 12.345, 1235}, {"80", 80.0, 8000}, {"1234.5", 1234.5, 123450}, {"", 0.0, 0},
        {"abc", 0.0, 0},          {"-5", -5.0, -500}, {" 7.25 ", 7.25, 725},      {"1,234.50", 0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(debtPaymentAmount(c.text), c.amount);
        EXPECT_EQ(debtPaymentAmountMinor(debtPaymentAmount(c.text)), c.minor);
    }
    EXPECT_EQ(debtBalanceAfterPayment(25000, 8000), 17000);
    EXPECT_EQ(debtBalanceAfterPayment(10000, 15000), 0) << "an overpayment only clears the debt";
    EXPECT_EQ(debtBalanceAfterPayment(0, 5000), 0);
    // A balance that is already negative also comes out as 0, not as -400.
    EXPECT_EQ(debtBalanceAfterPayment(-300, 100), 0);
    EXPECT_DOUBLE_EQ(debtRemainingPreview(100000, 1500.0), 0.0);
    // The preview mixes units: the debt is in minor units, while the typed payment and the result
    // are in major ones. 25000 is 250.00, less 80 leaves 170.
    EXPECT_DOUBLE_EQ(debtRemainingPreview(25000, 80.0), 170.0);
    EXPECT_DOUBLE_EQ(debtRemainingPreview(0, 10.0), 0.0);
}

QString golden(const char* name) {
    QFile file(QStringLiteral(NELVO_TEST_SOURCE_DIR "/golden/") + QString::fromLatin1(name));
    // An ASSERT needs a void function, so a file that fails to open is reported here and the
    // helper goes on to return an empty string, which then fails the comparison too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    // Trimming drops the newline at the end of the file, which dump does not write.
    return QString::fromUtf8(file.readAll()).trimmed();
}

PosCustomer fullCustomer() {
    PosCustomer c;
    c.id = "cust-7";
    c.storeId = "MAIN";
    c.customerCode = "C-007";
    c.referenceCode = "REF-7";
    c.name = "Ama Mensah";
    c.phone = "0999 123";
    c.email = std::nullopt;
    c.creditLimitMinor = 100000;
    c.prepaidBalanceMinor = 1250;
    c.debtBalanceMinor = 25000;
    // Kept consistent with the two balances above: 1250 prepaid less 25000 owed.
    c.netBalanceMinor = -23750;
    c.creditDays = 30;
    c.debtDueDate = DateTime::tryParse("2025-11-20T00:00:00.000Z");
    c.isActive = true;
    c.notes = "Pays on Fridays";
    c.preferredLocale = "en";
    c.metadata = JsonObject(Json{{"tin", "TIN-1"}});
    return c;
}

TEST(DebtRulesTest, APaymentAndAWriteOffSendTheWholeCustomerInTheServicesKeyOrder) {
    const PosCustomer customer = fullCustomer();
    const Json payment = debtChangeRecord(customer, "MAIN", std::string("CITY"), DebtChangeKind::payment,
                                          debtBalanceAfterPayment(customer.debtBalanceMinor, 8000));
    // Comparing the dumped text instead of parsed JSON makes key order and the two-space indent
    // part of the check. The payment passes the new balance in, 25000 less 8000, or 17000.
    EXPECT_EQ(QString::fromStdString(payment.dump(2)), golden("debt_payment_body.json"));
    // A write-off passes no balance, so this call relies on the default argument. It also covers a
    // customer record sent without a branch.
    const Json writeOff = debtChangeRecord(customer, "MAIN", std::nullopt, DebtChangeKind::writeOff);
    EXPECT_EQ(QString::fromStdString(writeOff.dump(2)), golden("debt_write_off_body.json"));
}

TEST(DebtRulesTest, APaymentRecordGetsAFreshVersionFourId) {
    // No id source is passed, unlike in tests that need fixed ids, so this exercises the default
    // generator. Two otherwise identical records must still differ in id.
    const DebtPaymentRecord a = DebtPaymentRecord::create(8000, "Ama", fixedNow());
    const DebtPaymentRecord b = DebtPaymentRecord::create(8000, "Ama", fixedNow());
    EXPECT_NE(a.id, b.id);
    // The version digit 4 opens the third group, and the variant limits the first digit of the
    // fourth to 8, 9, a or b.
    const QRegularExpression v4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(v4.match(QString::fromStdString(a.id)).hasMatch()) << a.id;
    EXPECT_EQ(a.amountMinor, 8000);
    EXPECT_EQ(a.customerName, "Ama");
}

PosCustomer listed(const std::string& name, std::int64_t debt,
                   std::optional<std::int64_t> dueDaysAgo = std::nullopt, std::string phone = {},
                   std::string email = {}) {
    PosCustomer c;
    c.id = name;
    c.name = name;
    c.customerCode = "C-" + name;
    c.debtBalanceMinor = debt;
    if (dueDaysAgo) {
        // Positive values lie in the past and negative ones ahead: 40 is forty days overdue, and
        // -3 falls due in three days.
        c.debtDueDate = fixedNow().addMicroseconds(-*dueDaysAgo * kDay);
    }
    if (!phone.empty()) {
        c.phone = phone;
    }
    if (!email.empty()) {
        c.email = email;
    }
    return c;
}

// The list's select returns positions rather than customers, so they are looked up in that same
// list.
std::vector<std::string> names(const DebtCustomerList& list, const std::vector<std::uint32_t>& positions) {
    std::vector<std::string> out;
    for (auto p : positions) {
        out.push_back(list.at(p).name);
    }
    return out;
}

TEST(DebtCustomerListTest, FiltersSortsAndCountsOverTheWholeList) {
    // The five cover the combinations that matter: bea and eve are overdue, cy owes but is not yet
    // due, Dan owes without a due date, and Ada owes nothing.
    const DebtCustomerList list(
        {listed("bea", 500, 40, "0888 555"), listed("Ada", 0), listed("cy", 9000, -3),
         listed("Dan", 100, std::nullopt, {}, "dan@shop.test"), listed("eve", 2000, 2)},
        fixedNow());
    EXPECT_EQ(names(list, list.select({}, DebtFilter::inDebt, DebtSort::debtDesc)),
              (std::vector<std::string>{"cy", "eve", "bea", "Dan"}));
    EXPECT_EQ(names(list, list.select({}, DebtFilter::overdue, DebtSort::debtAsc)),
              (std::vector<std::string>{"bea", "eve"}));
    EXPECT_EQ(names(list, list.select({}, DebtFilter::all, DebtSort::nameAz)),
              (std::vector<std::string>{"Ada", "Dan", "bea", "cy", "eve"}))
        << "upper case sorts before lower case";
    // Earliest date first, so the longest overdue leads: bea at 40 days ago, eve at 2 days ago,
    // then cy in 3 days.
    const auto byDue = names(list, list.select({}, DebtFilter::all, DebtSort::dueDateSoon));
    EXPECT_EQ((std::vector<std::string>(byDue.begin(), byDue.begin() + 3)),
              (std::vector<std::string>{"bea", "eve", "cy"}));
    // Compared as a set because the order between the two undated customers is left open.
    EXPECT_EQ((std::set<std::string>(byDue.begin() + 3, byDue.end())), (std::set<std::string>{"Ada", "Dan"}))
        << "customers without a due date come last";

    // A phone, a code and an e-mail find their customer under the filter that keeps it.
    EXPECT_EQ(names(list, list.select(QStringLiteral(" 555 "), DebtFilter::inDebt, DebtSort::debtDesc)),
              (std::vector<std::string>{"bea"}));
    // The stored code is C-eve, so this match also shows that letter case is ignored.
    EXPECT_EQ(names(list, list.select(QStringLiteral("C-EVE"), DebtFilter::overdue, DebtSort::debtDesc)),
              (std::vector<std::string>{"eve"}));
    EXPECT_EQ(names(list, list.select(QStringLiteral("@shop"), DebtFilter::overdue, DebtSort::debtDesc)),
              (std::vector<std::string>{}))
        << "a debt without a due date is never overdue";
    // Ada's name followed by her code would read ada c-ada, so this query would match if the
    // fields were searched as one joined string.
    EXPECT_EQ(names(list, list.select(QStringLiteral("ada c-"), DebtFilter::all, DebtSort::debtDesc)),
              (std::vector<std::string>{}))
        << "a query never spans two fields";
    // Five customers in all, four in debt and two overdue, regardless of the queries above.
    EXPECT_EQ(list.counts(), (DebtFilterCounts{5, 4, 2}));
}

TEST(DebtPortfolioTest, TotalsRankingsAndConcentration) {
    std::vector<PosCustomer> customers;
    // Eight debtors: three of 2,000 and five of 100, so the top three hold 6,000 of 6,500.
    for (int i = 0; i < 3; ++i) {
        customers.push_back(listed("big" + std::to_string(i), 2000, 10));
    }
    for (int i = 0; i < 5; ++i) {
        customers.push_back(listed("small" + std::to_string(i), 100));
    }
    PosCustomer clear = listed("clear", 0);
    // Prepaid money on a customer without debt still enters the portfolio's net: 700 less 6,600 is
    // -5,900.
    clear.prepaidBalanceMinor = 700;
    customers.push_back(clear);
    PosCustomer limited = listed("limited", 100);
    // The limit lies below the debt of 100, giving a ratio of 1.25 and a high risk. This ninth
    // debtor also raises the total from 6,500 to 6,600.
    limited.creditLimitMinor = 80;
    customers.push_back(limited);

    const DebtPortfolio p = DebtPortfolio::of(customers, fixedNow());
    EXPECT_EQ(p.totalDebtMinor, 6600);
    EXPECT_EQ(p.inDebtCount, 9u);
    EXPECT_EQ(p.overdueCount, 3u);
    EXPECT_EQ(p.overdueDebtMinor, 6000);
    EXPECT_EQ(p.netMinor, 700 - 6600);
    EXPECT_EQ(p.clearCount, 1u);
    EXPECT_EQ(p.inDebtNotOverdueCount, 6u);
    // Nine customers owe money, but the ranking stops at six. Its first three places go to the
    // debts of 2,000, so index 3 holds the first of 100.
    EXPECT_EQ(p.topDebtors.size(), 6u);
    EXPECT_EQ(p.topDebtors[0].debtMinor, 2000);
    EXPECT_EQ(p.topDebtors[3].debtMinor, 100);
    EXPECT_NEAR(p.topThreeShare, 6000.0 / 6600.0, 1e-12);
    EXPECT_EQ(debtConcentrationTone(p.topThreeShare), DebtTone::danger);
    // Ten customers less the three that are ten days late. The one without debt counts as current
    // here, but is left out of the risk counts below, where eight plus one makes the nine debtors.
    EXPECT_EQ(p.agingCounts[std::size_t(DebtAgingBucket::current)], 7u) << "every customer is counted";
    EXPECT_EQ(p.agingDebtMinor[std::size_t(DebtAgingBucket::days1to30)], 6000);
    EXPECT_EQ(p.riskCounts[std::size_t(DebtRiskLevel::noLimit)], 8u);
    EXPECT_EQ(p.riskCounts[std::size_t(DebtRiskLevel::high)], 1u);
    ASSERT_EQ(p.utilization.size(), 1u) << "only customers with a limit";
    EXPECT_DOUBLE_EQ(p.utilization[0].ratio, 1.25);

    EXPECT_EQ(debtConcentrationTone(0.85), DebtTone::danger);
    // A share of exactly 0.8 is still a warning; danger begins above it.
    EXPECT_EQ(debtConcentrationTone(0.8), DebtTone::warning);
    EXPECT_EQ(debtConcentrationTone(0.5), DebtTone::success);

    // With no debt at all the share must come out as 0, although dividing zero by zero would give
    // NaN.
    const DebtPortfolio none = DebtPortfolio::of({}, fixedNow());
    EXPECT_EQ(none.totalDebtMinor, 0);
    EXPECT_EQ(none.netMinor, 0);
    EXPECT_TRUE(none.topDebtors.empty());
    EXPECT_DOUBLE_EQ(none.topThreeShare, 0.0);
}

}  // namespace
}  // namespace nelvo
