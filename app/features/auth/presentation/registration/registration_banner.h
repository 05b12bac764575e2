#pragma once

#include <QString>

namespace nelvo {

class NelvoApiException;

// The banner's text: the first field message that is not blank, else the exception's message when
// it is not blank, else `fallback`.
QString registrationBannerText(const NelvoApiException& error, const QString& fallback);

}  // namespace nelvo
