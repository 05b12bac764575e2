/*
 * Handles an error in a fixed order: log it, show one sentence, then go to the login page if the
 * status was 401. REST errors are worded by code, status and the service's message; anything else
 * gets the general sentence, whatever its own text says. Either callback may be empty, and its
 * step is then skipped.
 */
#include "core/errors/nelvo_exception_handler.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

namespace {

const NelvoLogger& handlerLogger() {
    static const NelvoLogger logger("NelvoExceptionHandler");
    return logger;
}

QString apiMessage(const NelvoApiException& api, const ErrorTexts& texts) {
    if (api.code() == QStringLiteral("connection_timeout")) {
        return texts.errorTimeout;
    }
    const int status = api.statusCode().value_or(0);
    switch (status) {
        case 401:
            return texts.errorSessionExpired;
        case 403:
            return texts.errorPermissionDenied;
        case 404:
            return texts.errorNotFound;
        case 409:
            return api.message().isEmpty() ? texts.errorConflict : api.message();
        case 422:
            if (auto first = api.firstFieldError()) {
                return *first;
            }
            // Without a field error, a 422 falls through to the service's message, or to the
            // general sentence when that is empty.
            break;
        default:
            break;
    }
    // Tested before the service's message is used, so a 5xx does not show it.
    if (status >= 500) {
        return texts.errorServerError;
    }
    return api.message().isEmpty() ? texts.errorGeneral : api.message();
}

}  // namespace

NelvoExceptionHandler::NelvoExceptionHandler(ShowError showError, Navigate navigate, Texts texts)
    : showError_(std::move(showError)), navigate_(std::move(navigate)), texts_(std::move(texts)) {}

QString NelvoExceptionHandler::messageFor(const std::exception_ptr& error) const {
    // Asked for on each call rather than kept, so the sentence can follow a change of language.
    const ErrorTexts texts = texts_ ? texts_() : currentErrorTexts();
    try {
        // rethrow_exception needs a non-null pointer; a null error goes on to the general
        // sentence.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const NelvoApiException& api) {
        return apiMessage(api, texts);
    } catch (...) {
    }
    return texts.errorGeneral;
}

void NelvoExceptionHandler::handle(const std::exception_ptr& error, std::string_view stackTrace) const {
    handlerLogger().error("handle", Json{{"type", exceptionTypeName(error).toStdString()}}, errorText(error),
                          stackTrace);
    const QString message = messageFor(error);
    if (showError_) {
        showError_(message);
    }
    bool expired = false;
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const NelvoApiException& api) {
        // An absent status is unequal to 401, so a connection failure does not lead to the login
        // page.
        expired = api.statusCode() == 401;
    } catch (...) {
    }
    if (expired && navigate_) {
        navigate_(QStringLiteral("/login"));
    }
}

}  // namespace nelvo
