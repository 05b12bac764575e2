#pragma once

#include "core/state/async_value.h"
#include "core/state/provider.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <utility>

namespace nelvo {

namespace detail {

// GCC warns about the linkage of coroutine frame members when a build's types live in an anonymous
// namespace (as they do in tests); the frame belongs to that translation unit alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"
#endif

// Starts an asynchronous build and hands its outcome to `settle` unless the build is stale by then
// (the element rebuilt, invalidated, set by its notifier, or gone). A build that throws before its
// first suspension fails the same way as one that throws later. `keepAlive` holds what the build
// runs on (a notifier) until it has finished.
template <class T, class Element, class Token, class Start, class Keep>
QCoro::Task<void> settleAsyncBuild(QPointer<Element> element, Token token, Start start, Keep keepAlive) {
    std::optional<AsyncValue<T>> outcome;
    try {
        outcome = AsyncValue<T>::data(co_await start());
    } catch (...) {
        outcome = AsyncValue<T>::error(std::current_exception());
    }
    (void)keepAlive;
    if (element && !element->isDisposed() && element->buildToken() == token) {
        element->settle(std::move(*outcome));
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace detail

template <class T>
class FutureProviderElement final : public ValueElement<AsyncValue<T>> {
public:
    using Build = std::function<QCoro::Task<T>(Ref&)>;

    FutureProviderElement(ProviderContainer& container, ProviderKey key, QString name, Build build)
        : ValueElement<AsyncValue<T>>(container, std::move(key), std::move(name)), build_(std::move(build)) {}

    int buildToken() const { return this->generation(); }
    void settle(AsyncValue<T> outcome) {
        this->setAsyncBuildPending(false);
        const auto& current = this->currentValue();
        this->set(current ? outcome.withPrevious(*current) : std::move(outcome));
    }

protected:
    typename ValueElement<AsyncValue<T>>::BuildOutcome runBuild() override {
        const auto& current = this->currentValue();
        auto outcome = this->store(current ? current->reloading() : AsyncValue<T>::loading());
        this->setAsyncBuildPending(true);
        detail::settleAsyncBuild<T>(
            QPointer<FutureProviderElement>(this), buildToken(), [this] { return build_(this->ref()); }, 0);
        return outcome;
    }
    ProviderUpdate describe() const override {
        const auto& v = this->currentValue();
        return ProviderUpdate{true, v && v->isLoading(), v ? v->error() : nullptr};
    }

private:
    Build build_;
};

// A value that arrives asynchronously (a service answer, a database read), as an AsyncValue.
// While it rebuilds, the value is loading with the previous data; a failure keeps it too.
// Build functions are coroutines: take what they keep by value, never by reference.
template <class T>
class FutureProvider final : public ProviderDescriptorBase<AsyncValue<T>, FutureProviderElement<T>,
                                                           std::function<QCoro::Task<T>(Ref&)>> {
public:
    using Base =
        ProviderDescriptorBase<AsyncValue<T>, FutureProviderElement<T>, std::function<QCoro::Task<T>(Ref&)>>;
    using Base::Base;

    template <class K>
    using FamilyFactory = std::function<QCoro::Task<T>(Ref&, K)>;
    template <class K>
    static typename Base::Factory bindArgument(FamilyFactory<K> factory, K argument) {
        return [factory = std::move(factory), argument = std::move(argument)](Ref& ref) {
            return factory(ref, argument);
        };
    }
};

}  // namespace nelvo
