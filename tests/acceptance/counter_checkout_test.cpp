#include "features/sale/domain/pos_sale_record.h"

#include "app_flow_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cctype>

namespace nelvo {
namespace {

using test::untrackedProduct;

// One checkout at the counter of a kwacha shop whose products carry 16.5 % VAT on top (the profile
// is named by id only, as the service sends it), sold for 2,500.00: 2,912.50 to pay.
struct CounterCase {
    const char* name;
    bool offline;
    std::optional<const char*> typedCash;          // none: the cash line as the checkout filled it
    std::optional<std::int64_t> creditLimitMinor;  // a customer on the sale with this limit
    const char* refusal;                           // the banner's text when the sale is refused
    std::int64_t paidCashMinor;
    std::int64_t debtMinor;
};

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.name;
}

class CounterCheckoutTest : public test::AppFlowTest, public ::testing::WithParamInterface<CounterCase> {
protected:
    PosSaleRecord onlyStoredSale() const {
        SqlConnection connection = database->connect();
        const auto text = connection.queryValue<std::string>("SELECT sale_json FROM pos_sale_entries");
        return PosSaleRecord::fromJson(Json::parse(text.value_or("{}")));
    }
    QString bannerText(CheckoutSheet* sheet) const {
        auto* banner = sheet->findChild<QWidget*>(QStringLiteral("checkoutErrorBanner"));
        return banner && banner->isVisible()
                   ? sheet->findChild<QLabel*>(QStringLiteral("checkoutErrorText"))->text()
                   : QString();
    }
};

TEST_P(CounterCheckoutTest, TheCashierIsChargedWhatTheScreenSaysAndTheSaleKeepsWhatWasTaken) {
    const CounterCase& c = GetParam();
    test::serveStandardVat(service);
    signInAsOwner();

    PosProduct maize = untrackedProduct("p-maize", "Maize flour 25kg", 250000);
    maize.taxProfileId = "vat-std";
    test::runTask(container->read(posLocalDataSourceProvider)->upsertProduct(maize));
    ASSERT_EVENTUALLY(app->findChild<PosCartArea*>() != nullptr);
    app->findChild<PosCartArea*>()->addProduct(maize);
    const auto shownCart = [this]() -> std::optional<PosCart> {
        const AsyncValue<PosCart> state = container->read(cartControllerProvider);
        return state.valueOrNull() ? std::optional(*state.valueOrNull()) : std::nullopt;
    };
    // The pane's total is the one the checkout charges, tax included.
    ASSERT_EVENTUALLY(shownCart() && shownCart()->totals && shownCart()->totals->grandTotalMinor == 291250);
    EXPECT_EQ(shownCart()->totals->taxTotalMinor, 41250);
    if (c.creditLimitMinor) {
        PosCustomer customer;
        customer.id = "cust-1";
        customer.storeId = "store-acme-main";
        customer.name = "Chikondi Banda";
        customer.customerCode = "C0001";
        customer.creditLimitMinor = *c.creditLimitMinor;
        test::runTask(container->notifier(cartControllerProvider)->assignCustomer(customer));
    }

    const quint16 port = service.port();
    if (c.offline) {
        service.stop();
    }
    auto* checkout = app->findChild<QPushButton*>(QStringLiteral("cartCheckoutButton"));
    ASSERT_EVENTUALLY(checkout->isEnabled());
    checkout->click();
    ASSERT_EVENTUALLY(page<CheckoutPage>() != nullptr && page<CheckoutPage>()->sheet() != nullptr);
    CheckoutSheet* sheet = page<CheckoutPage>()->sheet();
    auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("checkoutPaymentAmount"));
    auto* tendered = sheet->findChild<QLineEdit*>(QStringLiteral("checkoutPaymentTendered"));
    // Online or offline, the cash line starts at the grand total with its tax.
    ASSERT_EVENTUALLY_EQ(amount->text(), QStringLiteral("2912.50"));
    EXPECT_EQ(tendered->text(), QStringLiteral("2912.50"));
    if (!c.offline) {
        ASSERT_EVENTUALLY(!service.requestsTo("POST", "/sales/preview").empty());
    }
    if (c.typedCash) {
        type(amount, QString::fromUtf8(*c.typedCash));
        type(tendered, QString::fromUtf8(*c.typedCash));
        sheet->findChild<QWidget*>(QStringLiteral("checkoutNote"))->setFocus();
    }
    auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));

    if (*c.refusal) {
        ASSERT_EVENTUALLY_EQ(bannerText(sheet), QString::fromUtf8(c.refusal));
        EXPECT_FALSE(confirm->isEnabled());
        confirm->click();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(location(), QStringLiteral("/pos/checkout"));
        EXPECT_EQ(storedSales(), 0);
        EXPECT_EQ(amount->text(), QString::fromUtf8(c.typedCash.value_or("2912.50")));
        return;
    }
    ASSERT_EVENTUALLY(confirm->isEnabled());
    EXPECT_EQ(bannerText(sheet), QString());
    confirm->click();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    ASSERT_EQ(storedSales(), 1);
    const PosSaleRecord sale = onlyStoredSale();
    EXPECT_EQ(sale.grandTotalMinor, 291250);
    EXPECT_EQ(sale.paidTotalMinor, c.paidCashMinor);
    EXPECT_EQ(sale.debtAmountMinor, c.debtMinor);
    EXPECT_EQ(sale.dueTotalMinor, 0);
    ASSERT_EQ(sale.payments.size(), 1u);
    EXPECT_EQ(sale.payments[0], (CartPayment{"cash", c.paidCashMinor, c.paidCashMinor, std::nullopt}));
    // The receipt charges what the screen said, to the tambala.
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_TRUE(printer->jobs[0]->bytes.contains("MWK 2912.50"));

    if (c.offline) {
        ASSERT_TRUE(service.start(port));
    }
    test::runTask(container->read(syncRepositoryProvider)->runManualSync(true, "manual"));
    ASSERT_EVENTUALLY(pushedSales() == 1u);
    Json pushed;
    for (const auto& push : service.requestsTo("POST", "/sync/push")) {
        const Json sales = push.json().value("sales", Json::array());
        if (!sales.empty()) {
            pushed = sales[0];
        }
    }
    const Json payments = pushed.value("payments", Json::array());
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].value("method", std::string()), "cash");
    EXPECT_DOUBLE_EQ(payments[0].value("amount", 0.0), double(c.paidCashMinor) / 100);
    EXPECT_DOUBLE_EQ(payments[0].value("tendered_amount", 0.0), double(c.paidCashMinor) / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CounterCheckoutTest,
    ::testing::Values(CounterCase{"online exact cash", false, std::nullopt, std::nullopt, "", 291250, 0},
                      CounterCase{"offline exact cash", true, std::nullopt, std::nullopt, "", 291250, 0},
                      CounterCase{"online short cash", false, "2500.00", std::nullopt,
                                  "Payments must settle the sale exactly.", 0, 0},
                      CounterCase{"offline short cash", true, "2500.00", std::nullopt,
                                  "Payments must settle the sale exactly.", 0, 0},
                      CounterCase{"debt within the limit", false, "1000.00", 500000, "", 100000, 191250},
                      CounterCase{"debt over the limit", false, "1000.00", 100000,
                                  "Customer credit limit would be exceeded.", 0, 0}),
    [](const ::testing::TestParamInfo<CounterCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

class SessionFlowTest : public test::AppFlowTest {
protected:
    // The sales the service took in (a refused push stores none).
    std::size_t acceptedSales() {
        const Json& sync = service.state()["sync"];
        return sync.is_object() && sync.contains("sales") ? sync["sales"].size() : 0;
    }
};

// The service forgot its sessions (restarted without state): the next authenticated call ends the
// session on this device and the sign-in shows; the sale that was waiting stays in the outbox and
// goes out after the next sign-in of the same store.
TEST_F(SessionFlowTest, ARefusedSessionShowsTheSignInAndKeepsTheOutbox) {
    signInAsOwner();
    test::runTask(container->future(cartControllerProvider));

    const quint16 port = service.port();
    service.stop();
    const PosProduct tea = untrackedProduct("p-tea", "Tea", 1250);
    test::runTask(container->read(posLocalDataSourceProvider)->upsertProduct(tea));
    ASSERT_TRUE(test::runTask(container->notifier(cartControllerProvider)->addProduct(tea, std::nullopt)));
    test::runTask(container->notifier(cartControllerProvider)
                      ->checkout({CartPayment{"cash", 1250, 1250, std::nullopt}}, "sale", {}));
    ASSERT_EQ(storedSales(), 1);

    // Back without its sessions: every authenticated call is refused, the push among them (the
    // fake's push route does not look at sessions, so its refusal is queued here).
    service.state()["auth"]["sessions"] = Json::object();
    service.script("POST", "/sync/push",
                   test::FakeResponse::json(
                       401, Json{{"message", "Unauthenticated."}, {"error_code", "auth_unauthenticated"}}));
    ASSERT_TRUE(service.start(port));
    try {
        test::runTask(container->read(syncRepositoryProvider)->runManualSync(true, "manual"));
    } catch (...) {
        // The pass itself fails on the refused session; what matters is what the app does next.
    }
    ASSERT_EVENTUALLY(location().startsWith(QStringLiteral("/login")));
    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    ASSERT_NE(container->read(authControllerProvider).valueOrNull(), nullptr);
    EXPECT_FALSE(container->read(authControllerProvider).valueOrNull()->has_value());
    EXPECT_EQ(acceptedSales(), 0u);
    {
        SqlConnection connection = database->connect();
        EXPECT_EQ(connection
                      .queryValue<std::int64_t>("SELECT COUNT(*) FROM sync_outbox_entries WHERE status IN "
                                                "('pending', 'scheduled', 'processing', 'retry_wait')")
                      .value_or(-1),
                  1);
    }

    test::runTask(container->notifier(authControllerProvider)
                      ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    // The refused push left the sale waiting out its retry delay (seconds); it goes once that ends.
    for (int pass = 0; pass < 15 && acceptedSales() == 0; ++pass) {
        QTest::qWait(1000);
        test::runTask(container->read(syncRepositoryProvider)->runManualSync(true, "manual"));
    }
    EXPECT_EQ(acceptedSales(), 1u);
}

}  // namespace
}  // namespace nelvo
