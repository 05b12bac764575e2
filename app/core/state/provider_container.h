#pragma once

#include "core/state/provider_element.h"
#include "core/state/provider_observer.h"
#include "core/state/provider_subscription.h"
#include "core/state/ref.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace nelvo {

// A provider descriptor: a constant that names a value and says how to build it. Its value lives
// in a ProviderContainer.
template <class P>
concept ProviderDescriptor = requires(const P& p) {
    typename P::Value;
    typename P::Element;
    typename P::Factory;
    { p.name() } -> std::convertible_to<QString>;
    { p.key() } -> std::convertible_to<ProviderKey>;
    { p.factory() } -> std::convertible_to<typename P::Factory>;
};

// A family of providers, one per argument (see family.h).
template <class F>
concept ProviderFamily = requires(const F& f) {
    typename F::Member;
    { f.origin() } -> std::convertible_to<const void*>;
};

// Holds the values of providers: each is built lazily on its first read, once, and lives until it
// is invalidated or the container is disposed. Everything runs on the UI thread.
class ProviderContainer {
public:
    ProviderContainer() = default;
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The provider's value, built when needed; rethrows the failure of its build.
    template <ProviderDescriptor P>
    typename P::Value read(const P& provider) {
        return element(provider).value();
    }

    // The notifier object of a notifier provider (built when needed, even when its build failed).
    template <ProviderDescriptor P>
    auto notifier(const P& provider) {
        auto& el = element(provider);
        el.ensureBuilt();
        return el.notifier();
    }

    // Calls `callback(const Value&)` after every change of the provider's value, for as long as
    // `context` lives (or until the subscription is closed). A listened provider that is
    // invalidated is rebuilt at once. With `fireImmediately`, the callback also gets the current
    // value now. A failed build of a plain provider calls nothing (observers see it).
    template <ProviderDescriptor P, class Callback>
    ProviderSubscription listen(const P& provider, QObject* context, Callback callback,
                                bool fireImmediately = false);

    // Drops the value; it is rebuilt on the next read, at once when someone listens. Providers
    // that watch it are invalidated too.
    template <ProviderDescriptor P>
    void invalidate(const P& provider) {
        auto it = elements_.find(provider.key());
        if (it != elements_.end()) {
            it->second->invalidate();
        }
    }
    // Invalidates every member of a family.
    template <ProviderFamily F>
    void invalidate(const F& family) {
        invalidateOrigin(family.origin());
    }
    // Invalidates, then reads.
    template <ProviderDescriptor P>
    typename P::Value refresh(const P& provider) {
        invalidate(provider);
        return read(provider);
    }

    // For providers of an AsyncValue: the data once the value is no longer loading; rethrows its
    // error. Fails with ProviderDisposedError when the container goes away first.
    template <ProviderDescriptor P>
    QCoro::Task<typename P::Value::ValueType> future(P provider);

    // Replaces how a provider is built, in this container only (tests, previews). Only before the
    // provider is first read.
    template <ProviderDescriptor P>
    void overrideWith(const P& provider, typename P::Factory factory) {
        const ProviderKey key = provider.key();
        if (elements_.count(key)) {
            throw std::logic_error(
                ("cannot override " + provider.name() + " after it was read").toStdString());
        }
        overrides_[key] = std::make_shared<typename P::Factory>(std::move(factory));
    }
    template <ProviderDescriptor P>
    requires std::is_same_v<typename P::Factory, std::function<typename P::Value(Ref&)>>
    void overrideWithValue(const P& provider, typename P::Value value) {
        overrideWith(provider, [value = std::move(value)](Ref&) { return value; });
    }

    void addObserver(std::shared_ptr<ProviderObserver> observer) {
        observers_.push_back(std::move(observer));
    }

    // Disposes every value, the most recently built first (so a value goes before what it was
    // built from). Reads fail afterwards. The destructor disposes too.
    void dispose();
    bool isDisposed() const { return disposed_; }

    // Used by the elements -------------------------------------------------------------------

    // Rebuilds requested while a scope is open run when the outermost scope closes.
    class BatchScope {
    public:
        explicit BatchScope(ProviderContainer& container) : container_(container) {
            ++container_.batchDepth_;
        }
        ~BatchScope() {
            if (--container_.batchDepth_ == 0) {
                container_.flushRebuilds();
            }
        }
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

    private:
        ProviderContainer& container_;
    };

    void scheduleRebuild(ProviderElementBase* element) { pending_.emplace_back(element); }
    void recordBuilt(ProviderElementBase* element) { builtOrder_.push_back(element); }
    void notifyAdded(const QString& provider);
    void notifyUpdated(const QString& provider, const ProviderUpdate& update);
    void notifyFailed(const QString& provider, const std::exception_ptr& error);
    void notifyDisposed(const QString& provider);

    template <ProviderDescriptor P>
    typename P::Element& element(const P& provider);

private:
    void flushRebuilds();
    void invalidateOrigin(const void* origin);

    std::map<ProviderKey, std::unique_ptr<ProviderElementBase>> elements_;
    std::map<ProviderKey, std::shared_ptr<void>> overrides_;
    std::vector<ProviderElementBase*> builtOrder_;
    std::deque<QPointer<ProviderElementBase>> pending_;
    std::vector<std::shared_ptr<ProviderObserver>> observers_;
    int batchDepth_ = 0;
    bool flushing_ = false;
    bool disposed_ = false;
};

template <ProviderDescriptor P>
typename P::Element& ProviderContainer::element(const P& provider) {
    if (disposed_) {
        throw ProviderDisposedError(provider.name());
    }
    const ProviderKey key = provider.key();
    auto it = elements_.find(key);
    if (it == elements_.end()) {
        auto override = overrides_.find(key);
        typename P::Factory factory = override != overrides_.end()
                                          ? *std::static_pointer_cast<typename P::Factory>(override->second)
                                          : provider.factory();
        auto created = std::make_unique<typename P::Element>(*this, key, provider.name(), std::move(factory));
        it = elements_.emplace(key, std::move(created)).first;
    }
    return static_cast<typename P::Element&>(*it->second);
}

template <ProviderDescriptor P, class Callback>
ProviderSubscription ProviderContainer::listen(const P& provider, QObject* context, Callback callback,
                                               bool fireImmediately) {
    auto& el = element(provider);
    el.ensureBuilt();
    QPointer<typename P::Element> guard(&el);
    auto connection =
        QObject::connect(&el, &ProviderElementBase::changed, context, [guard, callback]() mutable {
            if (guard && guard->currentValue()) {
                callback(*guard->currentValue());
            }
        });
    if (fireImmediately && el.currentValue()) {
        callback(*el.currentValue());
    }
    return ProviderSubscription(std::move(connection));
}

template <ProviderDescriptor P>
QCoro::Task<typename P::Value::ValueType> ProviderContainer::future(P provider) {
    const QString name = provider.name();
    auto* el = &element(provider);
    QPointer<ProviderElementBase> guard(el);
    for (;;) {
        if (!guard || guard->isDisposed()) {
            throw ProviderDisposedError(name);
        }
        el->ensureBuilt();
        el->rethrowBuildError();
        const auto& current = *el->currentValue();
        if (!current.isLoading()) {
            co_return current.requireValue();
        }
        co_await el->nextChange();
    }
}

// Ref's templates need the container.

template <class P>
const typename P::Value& Ref::watched(const P& provider) {
    if (!owner_.isBuilding()) {
        throw std::logic_error(
            ("watch of " + provider.name() + " outside the build of " + owner_.name()).toStdString());
    }
    auto& el = container().element(provider);
    el.ensureBuilt();
    owner_.addDependency(&el);
    return el.value();
}

template <class P>
typename P::Value Ref::watch(const P& provider) {
    return watched(provider);
}

template <class P, class Use>
decltype(auto) Ref::watchInPlace(const P& provider, Use&& use) {
    return std::forward<Use>(use)(watched(provider));
}

template <class P>
typename P::Value Ref::read(const P& provider) {
    return container().read(provider);
}

template <class P>
auto Ref::notifier(const P& provider) {
    return container().notifier(provider);
}

template <class P>
auto Ref::future(P provider) {
    return container().future(std::move(provider));
}

template <class P, class Callback>
void Ref::listen(const P& provider, Callback callback) {
    auto& el = container().element(provider);
    el.ensureBuilt();
    QPointer<typename P::Element> guard(&el);
    owner_.addBuildConnection(
        QObject::connect(&el, &ProviderElementBase::changed, &owner_, [guard, callback]() mutable {
            if (guard && guard->currentValue()) {
                callback(*guard->currentValue());
            }
        }));
}

template <class P>
void Ref::invalidate(const P& provider) {
    container().invalidate(provider);
}

inline ProviderContainer& Ref::container() const {
    return owner_.container();
}

inline void Ref::onDispose(std::function<void()> callback) {
    owner_.addDisposer(std::move(callback));
}

inline void Ref::invalidateSelf() {
    owner_.invalidate();
}

}  // namespace nelvo
