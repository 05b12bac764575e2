#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace nelvo {

class NelvoApiException;

// The service error the wizard's banner shows: the session state's error when it is a
// NelvoApiException (a failure of any other kind shows no banner).
std::optional<NelvoApiException> registrationBannerError(const std::exception_ptr& error);

// The banner's text: the first field message that is not blank, else the exception's message when
// it is not blank, else `fallback`.
QString registrationBannerText(const NelvoApiException& error, const QString& fallback);

}  // namespace nelvo
