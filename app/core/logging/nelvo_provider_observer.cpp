/*
 * Both hooks sort a provider's error by whether asNelvoApiException recognises it: recognised ones
 * become warnings, the rest a fatal or an error entry. Everything goes out through the one logger
 * handed to the constructor.
 */
#include "core/logging/nelvo_provider_observer.h"

#include "core/errors/nelvo_api_exception.h"

namespace nelvo {

namespace {

std::string providerLabel(const QString& provider) {
    return provider.isEmpty() ? std::string("unnamed provider") : provider.toStdString();
}

}  // namespace

NelvoProviderObserver::NelvoProviderObserver(NelvoLogger logger) : logger_(std::move(logger)) {}

void NelvoProviderObserver::providerDidFail(const QString& provider, const std::exception_ptr& error) {
    // A null pointer holds no exception, so there is nothing to describe or classify.
    if (!error) {
        return;
    }
    const Json data = {{"provider", providerLabel(provider)}};
    if (asNelvoApiException(error)) {
        logger_.warning("provider.api_failed", data, errorText(error));
    } else {
        logger_.fatal("provider.failed", data, errorText(error));
    }
}

void NelvoProviderObserver::didUpdateProvider(const QString& provider, const ProviderUpdate& next) {
    // An update that is still loading is passed over even when it carries an error, so only a
    // settled asynchronous failure is logged.
    if (!next.isAsync || next.isLoading || !next.error) {
        return;
    }
    const std::string text = errorText(next.error);
    const Json data = {{"provider", providerLabel(provider)}, {"error", text}};
    if (asNelvoApiException(next.error)) {
        logger_.warning("provider.api_error", data, text);
    } else {
        logger_.error("provider.async_error", data, text);
    }
}

}  // namespace nelvo
