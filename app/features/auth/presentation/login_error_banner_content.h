#pragma once

#include "core/errors/nelvo_api_exception.h"

#include <QString>

#include <exception>
#include <optional>

namespace nelvo {

class AppLocalizations;

// How loud the sign-in error banner is: severe for refusals only an administrator can lift.
enum class AuthErrorBannerLook { information, severe };

struct AuthErrorBannerContent {
    QString title;
    QString text;
    AuthErrorBannerLook look = AuthErrorBannerLook::information;
    bool operator==(const AuthErrorBannerContent&) const = default;
};

// Title, text and look of the sign-in error banner for a refusal of the service, chosen by its code.
AuthErrorBannerContent authErrorBannerContent(const AppLocalizations& texts, const NelvoApiException& error);

// The banner for the error of the session state, or none. A NelvoApiException always has one. Any
// other failure of a password sign-in (an answer that cannot be decoded) gets the general
// "authentication failed" banner, so a refused sign-in never goes without a word; other failures
// (`fromPasswordSignIn` false: the passkey path speaks for itself) get none.
std::optional<AuthErrorBannerContent> authErrorBannerFor(const AppLocalizations& texts,
                                                         const std::exception_ptr& error,
                                                         bool fromPasswordSignIn);

}  // namespace nelvo
