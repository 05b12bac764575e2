#include "features/auth/presentation/registration/registration_banner.h"

#include "core/errors/nelvo_api_exception.h"

namespace nelvo {

std::optional<NelvoApiException> registrationBannerError(const std::exception_ptr& error) {
    if (!error) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(error);
    } catch (const NelvoApiException& e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

QString registrationBannerText(const NelvoApiException& error, const QString& fallback) {
    for (const auto& entry : error.errors()) {
        for (const QString& message : entry.second) {
            if (!message.trimmed().isEmpty()) {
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
