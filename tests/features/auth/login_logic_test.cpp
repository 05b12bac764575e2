/*
 * Checks the decisions behind the sign-in page without building it: which banner a failure gets,
 * what the form sends, and when the layout turns compact. Failures enter either as an API
 * exception or wrapped in an exception pointer, the form in which the auth state hands them on.
 * The banner tests compare title, text and look together, because a right text under a wrong title
 * would still mislead. The form tests pin what is trimmed and what is left alone.
 */
#include "features/auth/presentation/login_error_banner_content.h"
#include "features/auth/presentation/login_form.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

const AppLocalizations& en() {
    return localizationsOf(nullptr);
}

// A missing code and an unknown code are different inputs, hence the optional. Leaving out the
// message gives an empty one, which is what leads to the general text.
NelvoApiException apiError(std::optional<QString> code, QString message = {}) {
    NelvoApiException::Details details;
    details.code = std::move(code);
    details.message = std::move(message);
    return NelvoApiException(std::move(details));
}

TEST(LoginErrorBanner, EachCodeHasItsTitleTextAndLook) {
    using Look = AuthErrorBannerLook;
    struct Case {
        std::optional<QString> code;
        QString message;
        QString title;
        QString text;
        Look look;
    };
    // The message "x" beside a known code must never reach the banner, as those codes have their
    // own texts. For an unknown or missing code the title falls back to the failed sign-in and the
    // service's message is shown; if that is empty too, the general text steps in. The look is
    // severe for the locked, inactive and access-denied rows and informational for the others.
    const Case cases[] = {
        {"auth_invalid_credentials", "x", en().errorTitleAuthFailed(), en().errorAuthInvalidCredentials(),
         Look::information},
        {"auth_locked", "x", en().errorTitleAccountLocked(), en().errorAuthLocked(), Look::severe},
        {"auth_inactive", "x", en().errorTitleAccountInactive(), en().errorAuthInactive(), Look::severe},
        {"auth_pos_access_denied", "x", en().errorTitlePosAccessDenied(), en().errorAuthPosAccessDenied(),
         Look::severe},
        {"tenant_invalid", "x", en().errorTitleTenantInvalid(), en().errorTenantInvalid(), Look::information},
        {"VALIDATION_FAILED", "x", en().errorTitleValidation(), en().errorValidationFailed(),
         Look::information},
        {"NOT_FOUND", "x", en().errorTitleNotFound(), en().errorNotFound(), Look::information},
        {"INTERNAL_SERVER_ERROR", "x", en().errorTitleServerError(), en().errorServerError(),
         Look::information},
        {"connection_timeout", "", en().errorTitleTimeout(), en().errorTimeout(), Look::information},
        {"connection_error", "", en().errorTitleTimeout(), en().errorTimeout(), Look::information},
        {"something_new", "Try later", en().errorTitleAuthFailed(), "Try later", Look::information},
        {std::nullopt, "Bad sign-in", en().errorTitleAuthFailed(), "Bad sign-in", Look::information},
        {std::nullopt, "", en().errorTitleAuthFailed(), en().errorGeneral(), Look::information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.value_or("(none)").toStdString());
        const AuthErrorBannerContent content = authErrorBannerContent(en(), apiError(c.code, c.message));
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(content.text, c.text);
        EXPECT_EQ(content.look, c.look);
    }
}

TEST(LoginErrorBanner, OtherFailuresSpeakOnlyForThePasswordSignIn) {
    // No failure means no banner, even when the last argument allows general ones.
    EXPECT_FALSE(authErrorBannerFor(en(), nullptr, true).has_value());
    // Stands for an answer that could not be decoded: a failure that is no API refusal and so has
    // no code to look up.
    const auto undecodable = std::make_exception_ptr(std::runtime_error("member token is not text"));
    const auto banner = authErrorBannerFor(en(), undecodable, true);
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(*banner, (AuthErrorBannerContent{en().errorTitleAuthFailed(), en().errorGeneral(),
                                               AuthErrorBannerLook::information}));
    // With false, a failure of this kind stays silent, which leaves another way of signing in free
    // to report it itself. A real refusal, as below, gets its banner regardless.
    EXPECT_FALSE(authErrorBannerFor(en(), undecodable, false).has_value());
    const auto refusal = std::make_exception_ptr(apiError("auth_locked"));
    EXPECT_EQ(authErrorBannerFor(en(), refusal, false)->title, en().errorTitleAccountLocked());
}

TEST(LoginForm, RequestTrimsCodesButNeverThePassword) {
    // The input is ordered tenant, credential, password, but the request credential, password,
    // tenant. The tab after "acme" is trimmed like a blank, and its small letters stay small.
    const LoginRequest request = loginRequestFrom({" acme\t", "  owner@acme.test ", " pass word "});
    EXPECT_EQ(request, (LoginRequest{"owner@acme.test", " pass word ", "acme"}));
    EXPECT_FALSE(validateLoginForm(en(), {"ACME", "owner", "   "}).any()) << "blanks are a password";
}

TEST(LoginForm, CompactBelow840) {
    // The limit belongs to the wide layout: 839 is compact, 840 is not.
    EXPECT_TRUE(LoginLayout::forWidth(839).compact);
    EXPECT_FALSE(LoginLayout::forWidth(840).compact);
    EXPECT_EQ(loginFeatureChips(en(), LoginLayout{true}).size(), 4);
    EXPECT_EQ(loginFeatureChips(en(), LoginLayout{false}).size(), 10);
    // The compact chips must be the first four of the wide list in the same order, so reordering
    // the wide list also changes what small windows show.
    EXPECT_EQ(loginFeatureChips(en(), LoginLayout{false}).mid(0, 4),
              loginFeatureChips(en(), LoginLayout{true}));
}

}  // namespace
}  // namespace nelvo
