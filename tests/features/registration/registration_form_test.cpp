/*
 * Drives RegistrationForm directly, with no page and no service, and pins down its step rules, its
 * defaults, its payload and how service errors land on fields. Tests that need a filled form take
 * validForm(), change something, call goNext() or validateAll(), and read the outcome through
 * kindsOf() or fieldError(). goNext() checks the current step alone, while validateAll() checks
 * the account and business steps together and leaves the step where it is. Country and time zone
 * start unset, so syncDefaults() or a choice has to come before the business step can pass. Each
 * test builds its own forms and options, so no state passes from one test to the next.
 */
#include "features/auth/presentation/registration/registration_form.h"
#include "core/errors/nelvo_api_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace nelvo {
namespace {

using T = RegistrationText;
using Kind = RegistrationFieldError::Kind;

// The lists are arranged so that each source of a default gives a different answer. The three
// countries have one, two and no zones. The currencies start with MWK, which differs from the
// form's own USD, and the full zone list starts with UTC, which differs from the first country's
// Africa/Blantyre.
RegistrationOptionsSnapshot sampleOptions() {
    RegistrationOptionsSnapshot options;
    options.countries = {{"MW", "Malawi", {"Africa/Blantyre"}},
                         {"ZA", "South Africa", {"Africa/Johannesburg", "Africa/Cape_Town"}},
                         {"XX", "Nowhere", {}}};
    options.currencies = {{"MWK", "Malawian kwacha"}, {"USD", "US dollar"}};
    options.timezones = {{"UTC", "Coordinated Universal Time"}, {"Africa/Blantyre", "Blantyre"}};
    options.languages = {{"en", "English"}, {"ny", "Chichewa"}};
    return options;
}

// A form whose account and business steps pass.
RegistrationForm validForm() {
    // The optional texts (phone, username, legal name, store and branch) stay empty, so a case
    // that fills one of them tests that field's rule alone.
    RegistrationForm form("en", "system");
    form.setText(T::ownerName, QStringLiteral("Grace Banda"));
    form.setText(T::ownerEmail, QStringLiteral("grace@example.test"));
    // Exactly twelve characters, the shortest password that passes; the cases below go one under
    // it.
    form.setText(T::password, QStringLiteral("twelve-chars"));
    form.setText(T::passwordConfirmation, QStringLiteral("twelve-chars"));
    form.setText(T::businessName, QStringLiteral("Lilongwe Fresh"));
    // Fills in country MW and zone Africa/Blantyre. Without this call the business step would fail
    // on both, whatever the case under test changed.
    form.syncDefaults(sampleOptions());
    return form;
}

// Reduces each error to its kind, so one comparison of whole maps catches a missing error as well
// as an unexpected extra one. Message texts are dropped here; tests that care about them use
// fieldError().
std::map<std::string, Kind> kindsOf(const RegistrationForm& form) {
    std::map<std::string, Kind> kinds;
    for (const auto& [key, error] : form.fieldErrors()) {
        kinds[key] = error.kind;
    }
    return kinds;
}

// One row of the table: walk to `step`, apply `change`, then expect exactly the errors in
// `expected`. An empty map means that the step passes and the form moves on.
struct ValidationCase {
    const char* name;
    // Counted from 0 (account, then business), and so also the number of goNext() calls needed to
    // get there.
    int step;
    std::function<void(RegistrationForm&)> change;
    std::map<std::string, Kind> expected;
};

TEST(RegistrationFormTest, EachStepChecksItsOwnFields) {
    const std::vector<ValidationCase> cases = {
        {"valid account step", 0, [](RegistrationForm&) {}, {}},
        {"valid business step", 1, [](RegistrationForm&) {}, {}},
        {"one-letter name",
         0,
         [](RegistrationForm& f) { f.setText(T::ownerName, QStringLiteral("  G  ")); },
         {{"owner_name", Kind::required}}},
        {"two-letter name after trimming",
         0,
         [](RegistrationForm& f) { f.setText(T::ownerName, QStringLiteral(" Jo ")); },
         {}},
        {"empty e-mail",
         0,
         [](RegistrationForm& f) { f.setText(T::ownerEmail, QStringLiteral("  ")); },
         {{"owner_email", Kind::required}}},
        {"e-mail without @",
         0,
         [](RegistrationForm& f) { f.setText(T::ownerEmail, QStringLiteral("ab")); },
         {{"owner_email", Kind::email}}},
        {"a@ passes", 0, [](RegistrationForm& f) { f.setText(T::ownerEmail, QStringLiteral("a@")); }, {}},
        {"eleven characters",
         0,
         [](RegistrationForm& f) {
             // Both fields get the same eleven characters, so the mismatch rule stays quiet and
             // the length rule is what fails. The error appears under the password alone, not
             // under the confirmation.
             f.setText(T::password, QStringLiteral("elevenchars"));
             f.setText(T::passwordConfirmation, QStringLiteral("elevenchars"));
         },
         {{"password", Kind::required}}},
        // Passwords go as typed, so a trailing blank is a character like any other.
        {"eleven characters and a blank",
         0,
         [](RegistrationForm& f) {
             // Eleven letters plus the blank make twelve, so this passes; trimming before the
             // check would bring it back to eleven and fail.
             f.setText(T::password, QStringLiteral("elevenchars "));
             f.setText(T::passwordConfirmation, QStringLiteral("elevenchars "));
         },
         {}},
        {"confirmation differs by a trailing blank",
         0,
         [](RegistrationForm& f) { f.setText(T::passwordConfirmation, QStringLiteral("twelve-chars ")); },
         {{"password", Kind::passwordsMismatch}, {"password_confirmation", Kind::passwordsMismatch}}},
        {"short and different: the mismatch wins",
         0,
         [](RegistrationForm& f) {
             // Five characters break the length rule too, but the expected map holds just the
             // mismatch, reported under both fields.
             f.setText(T::password, QStringLiteral("short"));
             f.setText(T::passwordConfirmation, QStringLiteral("other"));
         },
         {{"password", Kind::passwordsMismatch}, {"password_confirmation", Kind::passwordsMismatch}}},
        {"business step ignores account fields",
         1,
         [](RegistrationForm& f) { f.setText(T::ownerName, QString()); },
         {}},
        {"short business name",
         1,
         [](RegistrationForm& f) { f.setText(T::businessName, QStringLiteral("L ")); },
         {{"business_name", Kind::required}}},
        {"empty username passes",
         1,
         [](RegistrationForm& f) { f.setText(T::ownerUsername, QStringLiteral("  ")); },
         {}},
        {"two-letter username",
         1,
         [](RegistrationForm& f) { f.setText(T::ownerUsername, QStringLiteral("ab")); },
         {{"owner_username", Kind::required}}},
        {"short store and branch",
         1,
         [](RegistrationForm& f) {
             // Both are optional and pass when empty, yet a single letter is too short. " B "
             // counts as one letter because the length is taken after trimming.
             f.setText(T::storeName, QStringLiteral("S"));
             f.setText(T::branchName, QStringLiteral(" B "));
         },
         {{"store_name", Kind::required}, {"branch_name", Kind::required}}},
        {"no legal name or phone rule",
         1,
         [](RegistrationForm& f) {
             // One character each, which would fail in the name fields, so this shows that no
             // minimum length applies here.
             f.setText(T::legalName, QStringLiteral("L"));
             f.setText(T::ownerPhone, QStringLiteral("x"));
         },
         {}},
        {"blank currency, language and theme",
         1,
         [](RegistrationForm& f) {
             // A lone blank counts as no currency. The empty language and theme stay empty as
             // well: the fallbacks "en" and "system" belong to the constructor, not to the choose
             // methods.
             f.chooseCurrency(" ");
             f.chooseLanguage("");
             f.chooseThemeMode("");
         },
         {{"currency", Kind::selectCurrency},
          {"language", Kind::selectLanguage},
          {"theme_mode", Kind::selectTheme}}},
    };
    for (const ValidationCase& c : cases) {
        // A new form for each case, so that neither a change nor an error message carries over
        // into the next one.
        RegistrationForm form = validForm();
        // The walk comes before the change. Otherwise the case that empties the owner name would
        // already be stopped on the account step and never show that the business step ignores it.
        for (int i = 0; i < c.step; ++i) {
            ASSERT_TRUE(form.goNext()) << c.name;
        }
        c.change(form);
        // Called once and kept, since goNext() both moves the step and rewrites the errors that
        // the next lines read.
        const bool advanced = form.goNext();
        EXPECT_EQ(kindsOf(form), c.expected) << c.name;
        EXPECT_EQ(advanced, c.expected.empty()) << c.name;
        // Success moves on by exactly one and failure stays: a passing business case goes from 1
        // to 2, a failing one remains at 1.
        EXPECT_EQ(form.step(), c.step + (c.expected.empty() ? 1 : 0)) << c.name;
    }
}

TEST(RegistrationFormTest, NoCountryOrTimezoneChosenFailsTheBusinessStep) {
    RegistrationForm form("en", "system");
    form.setText(T::businessName, QStringLiteral("Lilongwe Fresh"));
    // An empty snapshot offers no first country and no first zone, so both stay unset. The
    // currency doesn't depend on the lists, because the constructor has already set USD.
    form.syncDefaults(RegistrationOptionsSnapshot{});
    // validateAll() is needed here because goNext() would stop at the empty account step. The
    // account fields report errors too; this test looks at the business keys alone.
    EXPECT_FALSE(form.validateAll());
    EXPECT_EQ(form.fieldError("country_code")->kind, Kind::selectCountry);
    EXPECT_EQ(form.fieldError("timezone")->kind, Kind::selectTimezone);
    // fieldError() returns a null pointer for a key that has no error.
    EXPECT_EQ(form.fieldError("currency"), nullptr) << "USD stays chosen";
}

TEST(RegistrationFormTest, ValidateAllChecksBothStepsFromTheReviewStep) {
    RegistrationForm form = validForm();
    ASSERT_TRUE(form.goNext());
    ASSERT_TRUE(form.goNext());
    EXPECT_EQ(form.step(), 2);
    EXPECT_TRUE(form.goNext()) << "the review step has no rules of its own";
    EXPECT_EQ(form.step(), 2) << "held at the last step";
    // One broken field from each step, so that checking just one of the two steps would leave the
    // map below incomplete.
    form.setText(T::ownerEmail, QStringLiteral("nobody"));
    form.setText(T::storeName, QStringLiteral("S"));
    EXPECT_FALSE(form.validateAll());
    EXPECT_EQ(kindsOf(form),
              (std::map<std::string, Kind>{{"owner_email", Kind::email}, {"store_name", Kind::required}}));
    EXPECT_EQ(form.step(), 2) << "the step stays";
    form.setText(T::ownerEmail, QStringLiteral("grace@example.test"));
    // Clearing the store name repairs it as well as a longer name would, since the two-letter
    // minimum applies to a filled field.
    form.setText(T::storeName, QString());
    EXPECT_TRUE(form.validateAll());
    EXPECT_TRUE(form.fieldErrors().empty()) << "earlier messages are cleared";
}

TEST(RegistrationFormTest, BackNeverLeavesTheFirstStepAndSkipsValidation) {
    RegistrationForm form = validForm();
    ASSERT_TRUE(form.goNext());
    // With an empty business name goNext() would refuse to move, so reaching step 0 shows that
    // back() runs no checks.
    form.setText(T::businessName, QString());
    form.back();
    EXPECT_EQ(form.step(), 0);
    form.back();
    EXPECT_EQ(form.step(), 0);
}

TEST(RegistrationFormTest, StartsFromTheDeviceSettings) {
    struct Case {
        std::string language, theme, expectedLanguage, expectedTheme;
    };
    // "system" as a language is resolved to "en", while "system" as a theme is a real choice and
    // is kept. Empty settings give the same pair, and a concrete value such as "fr" or "dark" is
    // taken over as it is.
    for (const Case& c : std::vector<Case>{
             {"system", "system", "en", "system"}, {"fr", "dark", "fr", "dark"}, {"", "", "en", "system"}}) {
        const RegistrationForm form(c.language, c.theme);
        EXPECT_EQ(form.language(), c.expectedLanguage) << c.language;
        EXPECT_EQ(form.themeMode(), c.expectedTheme) << c.theme;
        EXPECT_EQ(form.currency(), "USD");
        EXPECT_EQ(form.countryCode(), std::nullopt);
        EXPECT_EQ(form.timezone(), std::nullopt);
        EXPECT_EQ(form.step(), 0);
    }
}

TEST(RegistrationFormTest, DefaultsComeFromTheOptionsButTheCurrencyStaysUsd) {
    RegistrationForm form("en", "system");
    form.syncDefaults(sampleOptions());
    EXPECT_EQ(form.countryCode(), "MW");
    EXPECT_EQ(form.timezone(), "Africa/Blantyre");
    EXPECT_EQ(form.currency(), "USD") << "even though the list starts with MWK";

    // Later loads change nothing already chosen.
    form.chooseCountry(sampleOptions().countries[1]);
    // The choice above set ZA and its first zone, Johannesburg. If this second load overwrote
    // choices, MW and Africa/Blantyre would come back.
    form.syncDefaults(sampleOptions());
    EXPECT_EQ(form.countryCode(), "ZA");
    EXPECT_EQ(form.timezone(), "Africa/Johannesburg");

    // A first country without zones leaves the time zone to the full list.
    RegistrationOptionsSnapshot noZones = sampleOptions();
    // Only the countries are replaced. The full zone list still starts with UTC, which is the
    // value expected below.
    noZones.countries = {{"XX", "Nowhere", {}}};
    RegistrationForm other("en", "system");
    // Clears the USD set by the constructor. syncDefaults() fills just what is empty, so MWK can
    // be picked up only after this.
    other.chooseCurrency("");
    other.syncDefaults(noZones);
    EXPECT_EQ(other.countryCode(), "XX");
    EXPECT_EQ(other.timezone(), "UTC");
    EXPECT_EQ(other.currency(), "MWK") << "an empty currency takes the first one";
}

TEST(RegistrationFormTest, ChoosingACountrySetsItsFirstZoneOnlyWhenItHasZones) {
    const RegistrationOptionsSnapshot options = sampleOptions();
    RegistrationForm form("en", "system");
    // An explicit choice made beforehand, to show that a country with zones overrides it: UTC
    // becomes Africa/Johannesburg, the first of the two.
    form.chooseTimezone("UTC");
    form.chooseCountry(options.countries[1]);
    EXPECT_EQ(form.timezone(), "Africa/Johannesburg") << "replaces an earlier choice";
    form.chooseCountry(options.countries[2]);
    EXPECT_EQ(form.countryCode(), "XX");
    EXPECT_EQ(form.timezone(), "Africa/Johannesburg") << "a country without zones keeps the earlier zone";
}

TEST(RegistrationFormTest, PayloadTrimsTypedTextsButNotThePasswords) {
    // Also supplies the country and zone checked further down, which this test doesn't set itself.
    RegistrationForm form = validForm();
    form.setText(T::ownerName, QStringLiteral("  Grace Banda "));
    // The trailing tab shows that trimming covers other whitespace, not just blanks.
    form.setText(T::ownerEmail, QStringLiteral(" grace@example.test\t"));
    // The inner blank has to survive: " +265 999 " becomes "+265 999".
    form.setText(T::ownerPhone, QStringLiteral(" +265 999 "));
    form.setText(T::ownerUsername, QStringLiteral(" grace "));
    // Blanks at both ends belong to the password, and changing them would make a later sign-in
    // with the typed text fail.
    form.setText(T::password, QStringLiteral(" secret pass "));
    form.setText(T::passwordConfirmation, QStringLiteral(" secret pass "));
    form.setText(T::businessName, QStringLiteral(" Lilongwe Fresh "));
    // Nothing is left after trimming, so the payload carries an empty string.
    form.setText(T::legalName, QStringLiteral("   "));
    // The accented letter checks the conversion from QString to std::string, which has to keep
    // non-ASCII text intact.
    form.setText(T::storeName, QStringLiteral(" Área 47 "));
    form.setText(T::branchName, QStringLiteral(" City "));
    form.chooseCurrency("MWK");
    form.chooseLanguage("ny");
    form.chooseThemeMode("dark");
    const RegistrationPayload p = form.payload();
    EXPECT_EQ(p.ownerName, "Grace Banda");
    EXPECT_EQ(p.ownerEmail, "grace@example.test");
    EXPECT_EQ(p.ownerPhone, "+265 999");
    EXPECT_EQ(p.ownerUsername, "grace");
    EXPECT_EQ(p.password, " secret pass ");
    EXPECT_EQ(p.passwordConfirmation, " secret pass ");
    EXPECT_EQ(p.businessName, "Lilongwe Fresh");
    EXPECT_EQ(p.legalName, "");
    EXPECT_EQ(p.storeName, "Área 47");
    EXPECT_EQ(p.branchName, "City");
    EXPECT_EQ(p.countryCode, "MW");
    EXPECT_EQ(p.timezone, "Africa/Blantyre");
    EXPECT_EQ(p.currency, "MWK");
    EXPECT_EQ(p.language, "ny");
    EXPECT_EQ(p.themeMode, "dark");
}

// Builds the exception a rejected registration leads to. `message` matters beyond the general
// text: it stands in for any field whose own messages are all blank.
NelvoApiException serviceError(QString message, FieldErrors errors) {
    NelvoApiException::Details details;
    details.message = std::move(message);
    details.statusCode = 422;
    details.errors = std::move(errors);
    return NelvoApiException(std::move(details));
}

TEST(RegistrationFormTest, ServiceErrorsReplaceTheLocalMessages) {
    RegistrationForm form = validForm();
    // Creates a local "required" error first, so the test can see that the service's answer
    // replaces the old errors and isn't added to them.
    form.setText(T::ownerName, QString());
    ASSERT_FALSE(form.goNext());
    // For owner_email the blank text is skipped and the second one is used, and the later
    // duplicate entry doesn't replace it. store_name has no usable text and falls back to the
    // exception's message. bot_trap is kept under its own key.
    form.applyValidationErrors(
        serviceError(QStringLiteral("The given data was invalid."),
                     {{QStringLiteral("owner_email"),
                       {QStringLiteral("  "), QStringLiteral("The email has already been taken.")}},
                      {QStringLiteral("store_name"), {QString()}},
                      {QStringLiteral("bot_trap"), {QStringLiteral("Rejected.")}},
                      {QStringLiteral("owner_email"), {QStringLiteral("a later duplicate")}}}));
    EXPECT_EQ(form.fieldError("owner_name"), nullptr) << "the local message is gone";
    ASSERT_NE(form.fieldError("owner_email"), nullptr);
    EXPECT_EQ(*form.fieldError("owner_email"),
              RegistrationFieldError::fromService(QStringLiteral("The email has already been taken.")));
    EXPECT_EQ(*form.fieldError("store_name"),
              RegistrationFieldError::fromService(QStringLiteral("The given data was invalid.")));
    // Four entries came in, but owner_email counts once: owner_email, store_name and bot_trap
    // remain.
    EXPECT_EQ(form.fieldErrors().size(), 3u);
    EXPECT_TRUE(form.moreDetailsHasError()) << "store_name lives in the tile";
}

TEST(RegistrationFormTest, OnlyTheTileKeysOpenMoreDetails) {
    for (const char* key :
         {"owner_username", "legal_name", "store_name", "branch_name", "language", "theme_mode"}) {
        // A new form for each key, so that an error from the previous round can't be what makes
        // the check pass.
        RegistrationForm form("en", "system");
        form.applyValidationErrors(
            serviceError(QStringLiteral("x"), {{QString::fromLatin1(key), {QStringLiteral("m")}}}));
        EXPECT_TRUE(form.moreDetailsHasError()) << key;
    }
    // Required fields outside the tile, plus bot_trap. An error on any of them must leave the tile
    // alone, since opening it would reveal no message.
    for (const char* key :
         {"owner_name", "business_name", "country_code", "currency", "timezone", "bot_trap"}) {
        RegistrationForm form("en", "system");
        form.applyValidationErrors(
            serviceError(QStringLiteral("x"), {{QString::fromLatin1(key), {QStringLiteral("m")}}}));
        EXPECT_FALSE(form.moreDetailsHasError()) << key;
    }
}

}  // namespace
}  // namespace nelvo
