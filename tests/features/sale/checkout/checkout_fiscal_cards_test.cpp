// The VAT-5 and buyer TIN cards over their checks: what the cashier sees after each answer, and
// pictures of both cards in English and Arabic in <build>/screenshots/.
#include "features/sale/presentation/widgets/checkout_fiscal_cards.h"
#include "core/errors/nelvo_api_exception.h"

#include "checkout_fixture.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// The service's side of the checks: each answer given at once, or a failure.
struct FakeTaxAuthority {
    // Counts all three kinds of check together, so 0 means that none of them was asked. The count
    // goes up before a failure is thrown, so failed requests are included.
    int requests = 0;
    TinAuthorizationRequirement tin{};
    AuthorizationCodeValidation code{};
    Vat5CertificateValidation certificate{};
    // While set, every check throws it instead of answering.
    std::exception_ptr failure{};

    // The answers and the failure are read when a request runs, not here, so a test can still
    // change them after the cards are built. None of the checks suspends, so the outcome is ready
    // by the time a simulated click returns.
    CheckoutFiscalPorts ports() {
        CheckoutFiscalPorts p;
        p.activeStoreId = [] { return std::optional<std::string>("MAIN"); };
        p.checkTin = [this](std::string, std::string) -> QCoro::Task<TinAuthorizationRequirement> {
            ++requests;
            if (failure) {
                std::rethrow_exception(failure);
            }
            co_return tin;
        };
        p.validateCode = [this](std::string, std::string) -> QCoro::Task<AuthorizationCodeValidation> {
            ++requests;
            if (failure) {
                std::rethrow_exception(failure);
            }
            co_return code;
        };
        p.validateVat5 = [this](std::string, std::string, std::string,
                                double) -> QCoro::Task<Vat5CertificateValidation> {
            ++requests;
            if (failure) {
                std::rethrow_exception(failure);
            }
            co_return certificate;
        };
        return p;
    }
};

// Wires the fake service, the checks and the cards together in that order. The members are
// destroyed in reverse, so the cards go first and the fake they finally depend on goes last. The
// callbacks hold pointers into this object, so it must not be moved.
struct CardsHarness {
    FakeTaxAuthority authority;
    std::shared_ptr<CheckoutFiscalChecks> checks;
    // Holds the tasks started by the cards for as long as the harness lives.
    std::vector<QCoro::Task<void>> running;
    std::unique_ptr<CheckoutFiscalCards> cards;

    explicit CardsHarness(const PosCart& cart) {
        checks = CheckoutFiscalChecks::create(cart, authority.ports());
        CheckoutFiscalCardsInputs inputs;
        inputs.checks = checks;
        inputs.showVat5 = true;
        inputs.showTin = true;
        inputs.run = [this](QCoro::Task<void> task) { running.push_back(std::move(task)); };
        cards = std::make_unique<CheckoutFiscalCards>(std::move(inputs));
        cards->resize(640, 720);
        // Qt reports a child as not visible while its window is hidden, so without this shown()
        // would return an empty text for every label.
        cards->show();
    }

    template <class W>
    W* find(const char* name) const {
        // Matches both the type and the object name, and gives null if there is no such child. The
        // object names are therefore part of what the cards must keep stable.
        return cards->findChild<W*>(QString::fromLatin1(name));
    }
    // Replaces the whole text by way of key events. Unlike setText, these raise textEdited, just
    // as typing by a cashier does.
    void type(const char* field, const QString& text) const {
        auto* editor = find<QLineEdit>(field);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    // A hidden label gives an empty text even if it still holds an old message, so the tests
    // compare what is on screen and not what is stored.
    QString shown(const char* label) const {
        auto* l = find<QLabel>(label);
        return l->isVisible() ? l->text() : QString();
    }
};

TEST(CheckoutFiscalCards, AnEmptyTinAsksForItWithoutAskingTheService) {
    // The look comes before the cards, because the texts expected below are the English ones.
    ScreenshotLook look("en");
    CardsHarness h(cartOfTotal(10000, 10000));
    h.find<QCheckBox>("checkoutTinSwitch")->setChecked(true);
    h.find<QPushButton>("checkoutTinCheck")->click();
    EXPECT_EQ(h.shown("checkoutTinError"), QStringLiteral("Enter the buyer's TIN."));
    EXPECT_EQ(h.authority.requests, 0);
}

TEST(CheckoutFiscalCards, AFailedCheckShowsTheServiceMessageOrThatMraIsUnreachable) {
    ScreenshotLook look("en");
    // Only an API failure that brings a message is shown in the service's own words. One without a
    // status or message, and any other exception, give the same fixed text.
    const struct {
        const char* name;
        std::exception_ptr failure;
        QString shown;
    } cases[] = {
        {"offline", apiFailure(std::nullopt, QString()),
         QStringLiteral("MRA could not be reached right now.")},
        {"not an api error", std::make_exception_ptr(std::runtime_error("socket")),
         QStringLiteral("MRA could not be reached right now.")},
        {"the service's words", apiFailure(422, QStringLiteral("The TIN format is invalid.")),
         QStringLiteral("The TIN format is invalid.")},
    };
    for (const auto& c : cases) {
        // Each case gets fresh cards, so an error left from the case before cannot satisfy the
        // check.
        CardsHarness h(cartOfTotal(10000, 10000));
        h.authority.failure = c.failure;
        h.find<QCheckBox>("checkoutTinSwitch")->setChecked(true);
        h.type("checkoutBuyerTin", QStringLiteral("30001234"));
        h.find<QPushButton>("checkoutTinCheck")->click();
        EXPECT_EQ(h.shown("checkoutTinError"), c.shown) << c.name;
        // The button must come back after a failure, or the cashier could not try again.
        EXPECT_TRUE(h.find<QPushButton>("checkoutTinCheck")->isEnabled()) << c.name;
        EXPECT_EQ(h.shown("checkoutVat5Error"), QString()) << c.name;
    }
}

TEST(CheckoutFiscalCards, AProtectedTinTakesACodeWhoseValidityAnEditForgets) {
    ScreenshotLook look("en");
    CardsHarness h(cartOfTotal(10000, 10000));
    // Set before the click that triggers the check; it is what makes the code field appear.
    h.authority.tin.requiresAuthorizationCode = true;
    h.authority.code = AuthorizationCodeValidation{.isValid = true,
                                                   .authorizationReason = "Diplomatic mission",
                                                   .generatedBy = "MRA",
                                                   .expiresOn = "2027-01-31"};
    h.find<QCheckBox>("checkoutTinSwitch")->setChecked(true);
    // The code field stays hidden until a check has said that this TIN needs a code.
    EXPECT_FALSE(h.find<QLineEdit>("checkoutAuthorizationCode")->isVisible());
    h.type("checkoutBuyerTin", QStringLiteral("30001234"));
    h.find<QPushButton>("checkoutTinCheck")->click();
    EXPECT_TRUE(h.shown("checkoutTinRequirement").startsWith(QStringLiteral("This TIN is protected")));
    ASSERT_TRUE(h.find<QLineEdit>("checkoutAuthorizationCode")->isVisible());

    h.type("checkoutAuthorizationCode", QStringLiteral("AUTH-9"));
    h.find<QPushButton>("checkoutCodeValidate")->click();
    EXPECT_TRUE(h.shown("checkoutCodeValid").endsWith(QStringLiteral("Valid")));
    EXPECT_EQ(h.shown("checkoutCodeDetails"),
              QStringLiteral("Reason: Diplomatic mission\nGenerated by: MRA\nExpires: 2027-01-31"));
    EXPECT_EQ(h.checks->confirmedAuthorizationCode(), "AUTH-9");

    // The first key already replaces AUTH-9, and that alone withdraws the validity. AUTH-8 is
    // never sent for checking, so no code is confirmed.
    h.type("checkoutAuthorizationCode", QStringLiteral("AUTH-8"));
    EXPECT_EQ(h.shown("checkoutCodeValid"), QString());
    EXPECT_EQ(h.checks->confirmedAuthorizationCode(), std::nullopt);
}

TEST(CheckoutFiscalCards, ACertificateFromTheCartOpensValidAndAnEditNeedsANewCheck) {
    ScreenshotLook look("en");
    PosCart cart = cartOfTotal(10000, 10000);
    cart.vat5Certificate =
        CartVat5Certificate{.projectNumber = "P-1", .certificateNumber = "C-77", .quantity = 3};
    CardsHarness h(cart);
    EXPECT_TRUE(h.find<QCheckBox>("checkoutVat5Switch")->isChecked());
    // The quantity is a floating-point number and is shown with a decimal: 3 becomes 3.0.
    EXPECT_EQ(h.find<QLineEdit>("checkoutVat5Quantity")->text(), QStringLiteral("3.0"));
    // No date follows, as this certificate comes from the cart and no check has supplied an
    // expiry.
    EXPECT_EQ(h.shown("checkoutVat5Valid"), QStringLiteral("\u2713 Valid"));

    // A quantity of 0 counts as missing, so the button below gives the message for incomplete
    // fields.
    h.type("checkoutVat5Quantity", QStringLiteral("0"));
    EXPECT_EQ(h.shown("checkoutVat5Valid"), QString());
    h.find<QPushButton>("checkoutVat5Validate")->click();
    EXPECT_EQ(h.shown("checkoutVat5Error"),
              QStringLiteral("Enter the project number, certificate number, and quantity."));
    // Covers the opening as well: the cart's certificate was shown as valid without asking the
    // service.
    EXPECT_EQ(h.authority.requests, 0);

    h.authority.certificate = Vat5CertificateValidation{.isValid = true, .dateOfExpiry = "2027-06-30"};
    h.type("checkoutVat5Quantity", QStringLiteral("2"));
    h.find<QPushButton>("checkoutVat5Validate")->click();
    EXPECT_EQ(h.shown("checkoutVat5Valid"), QStringLiteral("\u2713 Valid until 2027-06-30"));
    ASSERT_TRUE(h.checks->confirmedCertificate().has_value());
    // The confirmed certificate carries the newly typed 2, not the 3 that came with the cart.
    EXPECT_EQ(h.checks->confirmedCertificate()->quantity, 2);
}

// Fills both cards with valid answers and saves one picture per language. It fails only if a
// picture cannot be saved; the look itself is for a person to judge.
TEST(CheckoutFiscalCards, Screenshots) {
    // Relative to the test program's own folder, so the result does not depend on the directory it
    // is started from.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        ScreenshotLook look(language);
        PosCart cart = cartOfTotal(10000, 10000);
        cart.vat5Certificate =
            CartVat5Certificate{.projectNumber = "P-1", .certificateNumber = "C-77", .quantity = 3};
        CardsHarness h(cart);
        h.authority.tin.requiresAuthorizationCode = true;
        h.authority.code = AuthorizationCodeValidation{.isValid = true,
                                                       .authorizationReason = "Diplomatic mission",
                                                       .generatedBy = "MRA",
                                                       .expiresOn = "2027-01-31"};
        h.find<QCheckBox>("checkoutTinSwitch")->setChecked(true);
        h.type("checkoutBuyerTin", QStringLiteral("30001234"));
        h.find<QPushButton>("checkoutTinCheck")->click();
        h.type("checkoutAuthorizationCode", QStringLiteral("AUTH-9"));
        h.find<QPushButton>("checkoutCodeValidate")->click();
        // Runs the event loop briefly so that pending layout work is done before the height is
        // measured, and again after the resize before the picture is taken.
        QTest::qWait(50);
        // Wrapped text needs more height at a width of 520. heightForWidth gives -1 when the
        // layout has no such relation, and then the size hint is used.
        h.cards->resize(520, h.cards->heightForWidth(520) > 0 ? h.cards->heightForWidth(520)
                                                              : h.cards->sizeHint().height());
        QTest::qWait(50);
        // A failed save ends the test at once, so the Arabic picture is not attempted if the
        // English one fails.
        ASSERT_TRUE(h.cards->grab().save(QDir(dir).absoluteFilePath(
            QStringLiteral("checkout-fiscal-cards-%1.png").arg(QString::fromLatin1(language)))));
    }
}

}  // namespace
}  // namespace nelvo::test
