#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace nelvo {

// The configured text when it is a URL with a scheme and a host (its path given a trailing "/"),
// else `builtInDefault` unchanged.
QString normalizedApiBaseUrl(const QString& configured, const QString& builtInDefault);

// Why the service must not be called at `url`, or nothing when it may: session tokens and
// passwords travel in every request, so only https will do, except plain http to this computer
// (the local service).
std::optional<QString> apiBaseUrlProblem(const QUrl& url);

// The service's base URL for this process: the environment variable NELVO_API_BASE_URL when it is
// set, else the build setting; read once, normalised, never changing afterwards.
const QUrl& apiBaseUrl();

}  // namespace nelvo
