#pragma once

#include "core/logging/nelvo_logger.h"
#include "core/state/provider_observer.h"

namespace nelvo {

// Turns providers that fail to build, and asynchronous providers that settle on an error, into log
// entries. Service refusals are expected in normal use and stay warnings; anything else is a fault.
class NelvoProviderObserver final : public ProviderObserver {
public:
    explicit NelvoProviderObserver(NelvoLogger logger = NelvoLogger("ProviderScope"));

    void didUpdateProvider(const QString& provider, const ProviderUpdate& next) override;
    void providerDidFail(const QString& provider, const std::exception_ptr& error) override;

private:
    NelvoLogger logger_;
};

}  // namespace nelvo
