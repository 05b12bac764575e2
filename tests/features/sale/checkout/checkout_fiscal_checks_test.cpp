/*
 * Tests the state behind the fiscal cards without any widget, above all what happens while an
 * answer is still on its way. The fake service holds its answers behind a gate, so a test can
 * start a check, edit the input and then let the answer arrive. An answer counts only for the
 * input it was asked about, and only confirmed values may travel with the sale. Opening the gate
 * first makes the checks finish at once, for tests where timing does not matter.
 */
#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"
#include "checkout_fixture.h"
#include "core/errors/nelvo_api_exception.h"

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// MRA through the service: each check waits until the test answers it.
struct FakeAuthority {
    int tinRequests = 0;
    int codeRequests = 0;
    // Shared by all three checks. Once opened it stays open, so later requests pass straight
    // through.
    Gate gate;
    std::exception_ptr failure;
    TinAuthorizationRequirement requirement{
        .tin = "100200300", .tinExists = true, .requiresAuthorizationCode = true};
    AuthorizationCodeValidation code{.isValid = true, .authorizationReason = "B2B"};
    Vat5CertificateValidation certificate{.isValid = true};

    CheckoutFiscalPorts ports() {
        return CheckoutFiscalPorts{
            .activeStoreId = [] { return std::optional<std::string>("store-1"); },
            .checkTin = [this](std::string, std::string) -> QCoro::Task<TinAuthorizationRequirement> {
                // Counted before the wait, so a request that is still pending is included.
                ++tinRequests;
                co_await gate.wait();
                // Looked at only after the gate opens, so a failure may also be set while the
                // request is pending.
                if (failure) {
                    std::rethrow_exception(failure);
                }
                co_return requirement;
            },
            .validateCode = [this](std::string, std::string) -> QCoro::Task<AuthorizationCodeValidation> {
                ++codeRequests;
                co_await gate.wait();
                if (failure) {
                    std::rethrow_exception(failure);
                }
                co_return code;
            },
            .validateVat5 = [this](std::string, std::string, std::string,
                                   double) -> QCoro::Task<Vat5CertificateValidation> {
                co_await gate.wait();
                co_return certificate;
            },
        };
    }
};

// Starts a check and returns at its first real wait, which lets the test act while the answer is
// pending. The task is moved into the inner coroutine's frame and so stays alive after this
// function returns.
void start(QCoro::Task<void> task) {
    [](QCoro::Task<void> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task));
}

TEST(CheckoutFiscalChecks, AnEmptyTinAsksNothing) {
    FakeAuthority mra;
    auto checks = CheckoutFiscalChecks::create(cartOfTotal(100, 100), mra.ports());
    checks->setTinAuthEnabled(true);
    // A TIN of spaces only counts as empty.
    checks->setBuyerTin("   ");
    start(checks->checkTinRequirement());
    EXPECT_EQ(checks->tinError(), "Enter the buyer's TIN.");
    EXPECT_EQ(mra.tinRequests, 0);
}

TEST(CheckoutFiscalChecks, AnUnreachableServiceSaysSoOnTheCardPressed) {
    FakeAuthority mra;
    // An API exception without any details gives the text for an unreachable service.
    mra.failure = std::make_exception_ptr(NelvoApiException(NelvoApiException::Details{}));
    auto checks = CheckoutFiscalChecks::create(cartOfTotal(100, 100), mra.ports());
    checks->setTinAuthEnabled(true);
    checks->setBuyerTin("100200300");
    start(checks->checkTinRequirement());
    EXPECT_TRUE(checks->tinChecking());
    mra.gate.open();
    EXPECT_FALSE(checks->tinChecking());
    EXPECT_EQ(checks->tinError(), "MRA could not be reached right now.");
    EXPECT_FALSE(checks->codeError());
}

TEST(CheckoutFiscalChecks, AnAnswerForATinChangedMeanwhileIsDropped) {
    FakeAuthority mra;
    auto checks = CheckoutFiscalChecks::create(cartOfTotal(100, 100), mra.ports());
    checks->setTinAuthEnabled(true);
    checks->setBuyerTin("100200300");
    start(checks->checkTinRequirement());
    // The edit falls between the question and its answer: the reply for 100200300 arrives when the
    // field holds 999.
    checks->setBuyerTin("999");
    mra.gate.open();
    EXPECT_FALSE(checks->tinRequirement());
    // Dropping the answer must still end the checking state, or the card would stay busy for good.
    EXPECT_FALSE(checks->tinChecking());
}

TEST(CheckoutFiscalChecks, OnlyTheCodeFoundValidTravelsWithTheSale) {
    FakeAuthority mra;
    mra.gate.open();
    auto checks = CheckoutFiscalChecks::create(cartOfTotal(100, 100), mra.ports());
    checks->setTinAuthEnabled(true);
    checks->setBuyerTin("100200300");
    start(checks->checkTinRequirement());
    ASSERT_TRUE(checks->tinRequirement());
    // The surrounding spaces are removed, so the code confirmed below is AUTH-1.
    checks->setAuthorizationCode(" AUTH-1 ");
    start(checks->validateAuthorizationCode());
    EXPECT_EQ(checks->confirmedAuthorizationCode(), "AUTH-1");

    checks->setAuthorizationCode("AUTH-2");
    EXPECT_FALSE(checks->confirmedAuthorizationCode());
    checks->setTinAuthEnabled(false);
    // The edit has already withdrawn the code; switching the card off must not bring it back.
    EXPECT_FALSE(checks->confirmedAuthorizationCode());
}

TEST(CheckoutFiscalChecks, ACodeAnswerForAnEditedCodeIsDropped) {
    FakeAuthority mra;
    auto checks = CheckoutFiscalChecks::create(cartOfTotal(100, 100), mra.ports());
    checks->setTinAuthEnabled(true);
    checks->setAuthorizationCode("AUTH-1");
    start(checks->validateAuthorizationCode());
    checks->setAuthorizationCode("AUTH-2");
    mra.gate.open();
    // A validation belongs to the exact text it was asked for, so with AUTH-2 in the field nothing
    // found out about AUTH-1 may count.
    EXPECT_FALSE(checks->codeValidation());
    EXPECT_FALSE(checks->confirmedAuthorizationCode());
}

TEST(CheckoutFiscalChecks, ACertificateNeedsAllThreeFieldsAndANewCheckAfterAnEdit) {
    FakeAuthority mra;
    mra.gate.open();
    auto checks = CheckoutFiscalChecks::create(cartOfTotal(100, 100), mra.ports());
    checks->setVat5Enabled(true);
    // Each row lacks just one thing: a quantity above 0, the certificate number, then the project
    // number.
    for (auto [project, certificate, quantity] :
         {std::tuple{"P-1", "C-1", "0"}, std::tuple{"P-1", "", "3"}, std::tuple{"", "C-1", "3"}}) {
        checks->setVat5Fields(project, certificate, quantity);
        start(checks->validateVat5Certificate());
        EXPECT_EQ(checks->vat5Error(), "Enter the project number, certificate number, and quantity.");
    }
    checks->setVat5Fields("P-1", "C-1", "3");
    start(checks->validateVat5Certificate());
    ASSERT_TRUE(checks->confirmedCertificate());
    EXPECT_EQ(checks->confirmedCertificate()->quantity, 3);

    // Switching off and on again discards the validation, so the certificate needs a new check.
    checks->setVat5Enabled(false);
    checks->setVat5Enabled(true);
    EXPECT_FALSE(checks->confirmedCertificate());
}

TEST(CheckoutFiscalChecks, ACartsCertificateAndCodeCountAsValidated) {
    FakeAuthority mra;
    PosCart cart = cartOfTotal(100, 100);
    cart.vat5Certificate =
        CartVat5Certificate{.projectNumber = "P-1", .certificateNumber = "C-1", .quantity = 3};
    cart.buyerAuthorizationCode = "AUTH-1";
    // The gate is never opened here, so everything below has to come from the cart alone.
    auto checks = CheckoutFiscalChecks::create(cart, mra.ports());
    EXPECT_TRUE(checks->vat5Enabled());
    EXPECT_EQ(checks->vat5Quantity(), "3.0");
    EXPECT_EQ(checks->confirmedCertificate(), cart.vat5Certificate);
    EXPECT_EQ(checks->confirmedAuthorizationCode(), "AUTH-1");
    // A code from the cart says nothing about whether the TIN needs one; that is known only after
    // a check.
    EXPECT_FALSE(checks->tinRequirement());
}

}  // namespace
}  // namespace nelvo::test
