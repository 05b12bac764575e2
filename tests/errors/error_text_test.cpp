/*
 * Checks which sentence a user sees for a failure. NelvoErrorText picks it from an exception's
 * status and code, or from plain text, in the language attached to the given object.
 * NelvoExceptionHandler goes further: it shows a message through one callback, navigates through
 * another and writes to the log. The handler also lets some service messages through that
 * NelvoErrorText replaces with its own.
 */
#include "core/errors/nelvo_api_exception.h"
#include "core/errors/nelvo_error_text.h"
#include "core/errors/nelvo_exception_handler.h"
#include "core/logging/nelvo_logger.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The default texts are the English ones, used as expected values throughout.
const ErrorTexts kTexts;

// Packs the details into an exception pointer, the form in which errors are handed over. Arguments
// left out stay empty, so a case names only what it depends on.
std::exception_ptr api(std::optional<int> status, QString message = {}, std::optional<QString> code = {},
                       FieldErrors errors = {}) {
    NelvoApiException::Details d;
    d.statusCode = status;
    d.message = std::move(message);
    d.code = std::move(code);
    d.errors = std::move(errors);
    return std::make_exception_ptr(NelvoApiException(d));
}

TEST(NelvoErrorText, RestErrorsByStatus) {
    struct Case {
        std::exception_ptr error;
        QString expected;
    };
    // The status decides, not the service's words: "Service words" and "Already there" are both
    // replaced. Without a status the code is looked at, and a null pointer counts as a general
    // failure.
    const std::vector<Case> cases{
        {nullptr, kTexts.errorGeneral},
        {api(std::nullopt, "", QString("connection_timeout")), kTexts.errorTimeout},
        {api(std::nullopt, "", QString("connection_error")), kTexts.errorGeneral},
        {api(401), kTexts.errorSessionExpired},
        {api(403), kTexts.errorPermissionDenied},
        {api(404, "Service words"), kTexts.errorNotFound},
        {api(409, "Already there"), kTexts.errorConflict},
        {api(422), kTexts.errorValidationFailed},
        {api(418), kTexts.errorGeneral},
        {api(503), kTexts.errorServerError},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NelvoErrorText::forL10n(kTexts, cases[i].error), cases[i].expected);
    }
}

TEST(NelvoErrorText, OtherErrorsByTheirText) {
    struct Case {
        QString text;
        QString expected;
    };
    // Text is sorted by what it contains. A status inside it works like a real one, while type
    // names, source positions, header lines and a run of 300 characters are held back behind the
    // general sentence. A readable sentence passes, trimmed.
    const std::vector<Case> cases{
        {"", kTexts.errorGeneral},
        {"HTTP 409 conflict", kTexts.errorConflict},
        {"NelvoApiException(401, null, ...)", kTexts.errorSessionExpired},
        {"Request timed out", kTexts.errorTimeout},
        {"Connection refused by host", kTexts.errorTimeout},
        {"database disk image is malformed", kTexts.errorServerError},
        {"StateError", kTexts.errorGeneral},
        {"FormatException(bad)", kTexts.errorGeneral},
        {QString(300, QLatin1Char('x')), kTexts.errorGeneral},
        {"failed at cart_controller.cpp:42", kTexts.errorGeneral},
        {"Host: a\nConnection: close", kTexts.errorGeneral},
        {"  Sign in to use the cash drawer.  ", "Sign in to use the cash drawer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(NelvoErrorText::forText(kTexts, c.text), c.expected);
    }
    // An ordinary exception takes the same path through its what() text.
    EXPECT_EQ(
        NelvoErrorText::forL10n(
            kTexts, std::make_exception_ptr(std::runtime_error("No authenticated session is available."))),
        "No authenticated session is available.");
}

TEST(NelvoErrorText, SpeaksTheLanguageOfTheScope) {
    LocaleController french(AppLocale{"fr", {}, {}});
    QObject screen;
    // Has to run before attachTo, while the object still has no language of its own.
    EXPECT_EQ(NelvoErrorText::of(&screen, api(404)), kTexts.errorNotFound) << "no scope: English";
    french.attachTo(&screen);
    EXPECT_EQ(NelvoErrorText::of(&screen, api(404)), french.localizations().errorNotFound());
    // Guards the line above, which would also pass if the French and English texts were equal.
    EXPECT_NE(NelvoErrorText::of(&screen, api(404)), kTexts.errorNotFound);
}

// A failure worded as one of the catalogue's English texts reads in the user's language; any
// other sentence is shown as it is.
TEST(NelvoErrorText, AKnownEnglishSentenceIsShownInTheScopesLanguage) {
    LocaleController portuguese(AppLocale{"pt", {}, {}});
    QObject screen;
    portuguese.attachTo(&screen);
    const AppLocalizations& pt = portuguese.localizations();
    const auto failure = [](const char* text) { return std::make_exception_ptr(std::runtime_error(text)); };
    EXPECT_EQ(NelvoErrorText::of(&screen, failure("This product's price could not be read. Correct the price "
                                                  "before selling it.")),
              pt.posPriceUnreadable());
    // Makes sure that the sentence really was translated and not just passed through.
    EXPECT_NE(pt.posPriceUnreadable(), QStringLiteral("This product's price could not be read. Correct the "
                                                      "price before selling it."));
    EXPECT_EQ(NelvoErrorText::of(&screen, failure("No active store context is available.")),
              pt.errorNoStoreContext());
    // The accented letter must also survive the way through the exception's byte string.
    EXPECT_EQ(NelvoErrorText::of(&screen, failure("Balcão 3 fechado.")), QStringLiteral("Balcão 3 fechado."));
}

TEST(NelvoExceptionHandler, ShowsLogsAndSendsAnExpiredSessionToLogin) {
    std::vector<QString> shown;
    std::vector<QString> visited;
    const NelvoExceptionHandler handler([&](const QString& m) { shown.push_back(m); },
                                        [&](const QString& l) { visited.push_back(l); });
    // The log buffer is shared by the process, so entries from earlier tests would upset the count
    // below.
    log_buffer::clearForTests();
    // A 401 hides the service's message, whereas a 409 shows it and falls back to the fixed text
    // only when it is empty.
    handler.handle(api(401, "Token expired"));
    handler.handle(api(409, "SKU already used"));
    handler.handle(api(409));
    // The first message of the first field wins over the general "Invalid".
    handler.handle(api(422, "Invalid", std::nullopt, {{"name", {"Name is required."}}, {"sku", {"x"}}}));
    handler.handle(api(422, "Invalid"));
    handler.handle(api(400, ""));
    handler.handle(api(std::nullopt, "", QString("connection_timeout")));
    handler.handle(api(502, "Upstream"));
    // The detail is kept from the user but does appear in the log entry checked at the end.
    handler.handle(std::make_exception_ptr(std::logic_error("internal detail")));
    EXPECT_EQ(shown,
              (std::vector<QString>{kTexts.errorSessionExpired, "SKU already used", kTexts.errorConflict,
                                    "Name is required.", "Invalid", kTexts.errorGeneral, kTexts.errorTimeout,
                                    kTexts.errorServerError, kTexts.errorGeneral}));
    // Nine failures were handled, but only the 401 leads to a navigation.
    EXPECT_EQ(visited, (std::vector<QString>{"/login"}));
    const auto entries = log_buffer::snapshot();
    // One entry per handled failure; the fatal check also protects back().
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries.back().formatted(),
              "[ERROR] NelvoExceptionHandler: handle | type=std::logic_error | error=internal detail");
}

}  // namespace
}  // namespace nelvo
