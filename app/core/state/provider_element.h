#pragma once

#include "core/state/provider_observer.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <compare>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace nelvo {

class ProviderContainer;
class Ref;

// The identity of a provider inside a container: its descriptor, or its family and argument.
struct ProviderKey {
    const void* origin = nullptr;
    QString argument;

    friend bool operator==(const ProviderKey&, const ProviderKey&) = default;
    friend bool operator<(const ProviderKey& a, const ProviderKey& b) {
        if (a.origin != b.origin) {
            return std::less<const void*>{}(a.origin, b.origin);
        }
        return a.argument < b.argument;
    }
};

// Raised by reads of a container that has been disposed, and by waits for a provider whose
// container is disposed before the value arrives.
class ProviderDisposedError : public std::logic_error {
public:
    explicit ProviderDisposedError(const QString& provider);
};

// The life of one provider's value inside one container: building, the providers it watches, the
// providers that watch it, the clean-ups registered by its build, and the `changed` signal that
// listeners connect to.
class ProviderElementBase : public QObject {
    Q_OBJECT

public:
    ProviderElementBase(ProviderContainer& container, ProviderKey key, QString name);
    ~ProviderElementBase() override;

    const QString& name() const { return name_; }
    const ProviderKey& key() const { return key_; }
    ProviderContainer& container() const { return container_; }
    Ref& ref() { return *ref_; }

    // Builds the value when it has none (first read, or after an invalidation).
    void ensureBuilt();
    // Drops the value: its clean-ups run, its dependencies are forgotten and the providers that
    // watch it are invalidated too. It is rebuilt on the next read, at once when it has listeners.
    void invalidate();
    // Final: clean-ups run and no build happens again.
    void dispose();

    bool isDirty() const { return dirty_; }
    bool isDisposed() const { return disposed_; }
    bool hasListeners() const;
    // Listened to, or waited for by a future: a value someone is owed, so it is rebuilt at once.
    bool isWanted() const { return hasListeners() || !waiters_.empty(); }
    // A build that is still running: the synchronous part, or an asynchronous one not yet settled.
    bool isBuilding() const { return building_ || asyncBuildPending_; }

    // The failure of the last build, rethrown to readers.
    void rethrowBuildError() const;

    void addDependency(ProviderElementBase* dependency);
    void addDisposer(std::function<void()> disposer) { disposers_.push_back(std::move(disposer)); }
    void addBuildConnection(QMetaObject::Connection connection) {
        buildConnections_.push_back(std::move(connection));
    }

    // Suspends a coroutine until the value next changes or the element goes away.
    struct ChangeAwaiter {
        ProviderElementBase* element;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { element->waiters_.push_back(handle); }
        void await_resume() const noexcept {}
    };
    ChangeAwaiter nextChange() { return ChangeAwaiter{this}; }

Q_SIGNALS:
    void changed();

protected:
    enum class BuildOutcome { Unchanged, Created, Changed };

    // Runs the provider's build and stores what it gives; throws what the build throws.
    virtual BuildOutcome runBuild() = 0;
    virtual ProviderUpdate describe() const { return {}; }

    // A value set outside a build (a notifier's state, an asynchronous result, a stream event).
    void publishChange();
    // An asynchronous build has settled; the build generation tells stale runs apart.
    void setAsyncBuildPending(bool pending) { asyncBuildPending_ = pending; }
    int generation() const { return generation_; }

private:
    void runDisposers();
    void forgetDependencies();
    void notifyChanged(BuildOutcome outcome);
    void resumeWaiters();

    ProviderContainer& container_;
    ProviderKey key_;
    QString name_;
    std::unique_ptr<Ref> ref_;
    std::vector<ProviderElementBase*> dependencies_;
    std::vector<ProviderElementBase*> dependents_;
    std::vector<std::function<void()>> disposers_;
    std::vector<QMetaObject::Connection> buildConnections_;
    std::vector<std::coroutine_handle<>> waiters_;
    std::exception_ptr buildError_;
    int generation_ = 0;
    bool dirty_ = true;
    bool building_ = false;
    bool asyncBuildPending_ = false;
    bool everBuilt_ = false;
    bool disposed_ = false;
    bool changedDuringBuild_ = false;
};

// An element that holds a value of type V (for a notifier, its state; for asynchronous providers,
// an AsyncValue). A new value equal to the held one changes nothing.
template <class V>
class ValueElement : public ProviderElementBase {
public:
    using ProviderElementBase::ProviderElementBase;

    // The value; rethrows the failure of the last build.
    const V& value() {
        ensureBuilt();
        rethrowBuildError();
        if (!value_) {
            throw std::logic_error("provider has no value");
        }
        return *value_;
    }
    const std::optional<V>& currentValue() const { return value_; }
    // Sets the value outside a build (notifiers, asynchronous results, streams).
    void assign(V next) { set(std::move(next)); }

protected:
    // Stores `next`; tells whether it differs from what was held.
    BuildOutcome store(V next) {
        if (!value_) {
            value_.emplace(std::move(next));
            return BuildOutcome::Created;
        }
        if constexpr (std::equality_comparable<V>) {
            if (*value_ == next) {
                return BuildOutcome::Unchanged;
            }
        }
        *value_ = std::move(next);
        return BuildOutcome::Changed;
    }
    // Stores `next` outside a build without comparing it, tells listeners, and hands back what was
    // held (nothing once disposed, when `next` is dropped), so a large value need not be copied
    // to be kept.
    std::optional<V> exchange(V next) {
        if (isDisposed()) {
            return std::nullopt;
        }
        std::optional<V> held = std::exchange(value_, std::optional<V>(std::move(next)));
        publishChange();
        return held;
    }
    // Stores a value outside a build and tells listeners when it changed.
    void set(V next) {
        if (isDisposed()) {
            return;
        }
        if (store(std::move(next)) != BuildOutcome::Unchanged) {
            publishChange();
        }
    }

private:
    std::optional<V> value_;
};

}  // namespace nelvo
