/*
 * Picks one line of text for a failed registration request, preferring field messages over the
 * general one.
 */
#include "features/auth/presentation/registration/registration_banner.h"

#include "core/errors/nelvo_api_exception.h"

namespace nelvo {

QString registrationBannerText(const NelvoApiException& error, const QString& fallback) {
    for (const auto& entry : error.errors()) {
        for (const QString& message : entry.second) {
            if (!message.trimmed().isEmpty()) {
                // Only the blank test trims; the message is returned with its own spacing.
                return message;
            }
        }
    }
    if (!error.message().trimmed().isEmpty()) {
        return error.message();
    }
    return fallback;
}

}  // namespace nelvo
