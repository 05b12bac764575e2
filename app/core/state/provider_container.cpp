#include "core/state/provider_container.h"

#include "core/logging/nelvo_logger.h"
#include "core/state/provider_retry.h"

#include <algorithm>

namespace nelvo {

ProviderContainer::~ProviderContainer() {
    dispose();
}

void ProviderContainer::dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    pending_.clear();
    forgetProviderRetryScheduler(*this);
    // Most recently built first: a value is built after what it reads, so it goes before it.
    for (auto it = builtOrder_.rbegin(); it != builtOrder_.rend(); ++it) {
        (*it)->dispose();
    }
    for (auto& [key, element] : elements_) {
        element->dispose();
    }
    builtOrder_.clear();
    elements_.clear();
}

void ProviderContainer::flushRebuilds() {
    if (flushing_ || disposed_) {
        return;
    }
    flushing_ = true;
    ++batchDepth_;
    while (!pending_.empty()) {
        QPointer<ProviderElementBase> element = pending_.front();
        pending_.pop_front();
        if (element && !element->isDisposed() && element->isDirty() && element->isWanted()) {
            try {
                element->ensureBuilt();
            } catch (...) {
                notifyFailed(element->name(), std::current_exception());
            }
        }
    }
    --batchDepth_;
    flushing_ = false;
}

void ProviderContainer::invalidateOrigin(const void* origin) {
    BatchScope batch(*this);
    for (auto& [key, element] : elements_) {
        if (key.origin == origin) {
            element->invalidate();
        }
    }
}

namespace {

// An observer that throws must not stop the others or the container; called inside its catch.
void logObserverFailure(const QString& provider) {
    static const NelvoLogger logger("ProviderContainer");
    logger.warning("observer.failed", Json{{"provider", provider.toStdString()}},
                   errorText(std::current_exception()));
}

}  // namespace

void ProviderContainer::notifyAdded(const QString& provider) {
    for (const auto& observer : observers_) {
        try {
            observer->didAddProvider(provider);
        } catch (...) {
            logObserverFailure(provider);
        }
    }
}

void ProviderContainer::notifyUpdated(const QString& provider, const ProviderUpdate& update) {
    for (const auto& observer : observers_) {
        try {
            observer->didUpdateProvider(provider, update);
        } catch (...) {
            logObserverFailure(provider);
        }
    }
}

void ProviderContainer::notifyFailed(const QString& provider, const std::exception_ptr& error) {
    for (const auto& observer : observers_) {
        try {
            observer->providerDidFail(provider, error);
        } catch (...) {
            logObserverFailure(provider);
        }
    }
}

void ProviderContainer::notifyDisposed(const QString& provider) {
    for (const auto& observer : observers_) {
        try {
            observer->didDisposeProvider(provider);
        } catch (...) {
            logObserverFailure(provider);
        }
    }
}

}  // namespace nelvo
