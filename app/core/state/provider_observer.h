#pragma once

#include <QString>

#include <exception>

namespace nelvo {

// What an observer learns of a changed value without knowing its type.
struct ProviderUpdate {
    bool isAsync = false;      // the value is an AsyncValue
    bool isLoading = false;    // ... that is loading
    std::exception_ptr error;  // ... that carries this error (null when it has none)
};

// Sees the life of every provider value in a container: created, changed, failed to build, gone.
// Hooks run on the UI thread, synchronously, and must not throw.
class ProviderObserver {
public:
    virtual ~ProviderObserver() = default;

    virtual void didAddProvider(const QString& provider) { (void)provider; }
    virtual void didUpdateProvider(const QString& provider, const ProviderUpdate& next) {
        (void)provider;
        (void)next;
    }
    // The provider's build threw; reads of it rethrow `error` until it is rebuilt.
    virtual void providerDidFail(const QString& provider, const std::exception_ptr& error) {
        (void)provider;
        (void)error;
    }
    virtual void didDisposeProvider(const QString& provider) { (void)provider; }
};

}  // namespace nelvo
