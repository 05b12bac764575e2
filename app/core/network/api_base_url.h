#pragma once

#include <QString>
#include <QUrl>

namespace nelvo {

// The configured text when it is a URL with a scheme and a host (its path given a trailing "/"),
// else `builtInDefault` unchanged.
QString normalizedApiBaseUrl(const QString& configured, const QString& builtInDefault);

// The service's base URL for this process: the environment variable NELVO_API_BASE_URL when it is
// set, else the build setting; read once, normalised, never changing afterwards.
const QUrl& apiBaseUrl();

}  // namespace nelvo
