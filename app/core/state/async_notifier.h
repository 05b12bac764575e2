#pragma once

#include "core/state/async_value.h"
#include "core/state/future_provider.h"
#include "core/state/provider.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace nelvo {

template <class N>
class AsyncNotifierProviderElement;

// A notifier whose state arrives asynchronously: `build` is a coroutine, the state an AsyncValue
// (loading with the previous data while it rebuilds, error with the previous data when it fails).
// An operation that sets the state while a build is still running wins over that build's result.
//   class CartController final : public AsyncNotifier<PosCart> {
//   public:
//       QCoro::Task<PosCart> build() override;
//       QCoro::Task<void> addProduct(PosProduct product, double quantity);
//   };
//   inline const AsyncNotifierProvider<CartController> cartControllerProvider{"cartControllerProvider"};
template <class S>
class AsyncNotifier {
public:
    using State = S;

    AsyncNotifier() = default;
    AsyncNotifier(const AsyncNotifier&) = delete;
    AsyncNotifier& operator=(const AsyncNotifier&) = delete;
    virtual ~AsyncNotifier() = default;

    virtual QCoro::Task<S> build() = 0;

    const AsyncValue<S>& state() const {
        if (!element_ || !element_->currentValue()) {
            throw std::logic_error("notifier has no state yet");
        }
        return *element_->currentValue();
    }
    bool isMounted() const { return element_ != nullptr && !element_->isDisposed(); }

protected:
    void setState(AsyncValue<S> next) {
        if (element_) {
            element_->assignFromNotifier(std::move(next));
        }
    }
    // Sets the state as setState does, but always tells listeners, and hands back the state it
    // replaced instead of copying or comparing it (nothing without an element).
    std::optional<AsyncValue<S>> exchangeState(AsyncValue<S> next) {
        return element_ ? element_->exchangeFromNotifier(std::move(next)) : std::nullopt;
    }
    Ref& ref() const {
        if (!element_ || element_->isDisposed()) {
            throw std::logic_error("notifier is no longer part of a container");
        }
        return element_->ref();
    }

private:
    template <class N>
    friend class AsyncNotifierProviderElement;

    // The element's state-setting face, independent of the notifier's concrete class.
    struct Host : ValueElement<AsyncValue<S>> {
        using ValueElement<AsyncValue<S>>::ValueElement;
        virtual void assignFromNotifier(AsyncValue<S> next) = 0;
        virtual std::optional<AsyncValue<S>> exchangeFromNotifier(AsyncValue<S> next) = 0;
    };
    Host* element_ = nullptr;
};

template <class N>
class AsyncNotifierProviderElement final : public AsyncNotifier<typename N::State>::Host {
public:
    using State = typename N::State;
    using Value = AsyncValue<State>;
    using Create = std::function<std::shared_ptr<N>()>;
    using HostBase = typename AsyncNotifier<State>::Host;

    AsyncNotifierProviderElement(ProviderContainer& container, ProviderKey key, QString name, Create create)
        : HostBase(container, std::move(key), std::move(name)), create_(std::move(create)) {}
    ~AsyncNotifierProviderElement() override {
        if (notifier_) {
            static_cast<AsyncNotifier<State>&>(*notifier_).element_ = nullptr;
        }
    }

    std::shared_ptr<N> notifier() const { return notifier_; }

    std::pair<int, int> buildToken() const { return {this->generation(), stateWrites_}; }
    void settle(Value outcome) {
        this->setAsyncBuildPending(false);
        const auto& current = this->currentValue();
        this->set(current ? outcome.withPrevious(*current) : std::move(outcome));
    }
    void assignFromNotifier(Value next) override {
        // A state set by an operation makes a still running build stale.
        ++stateWrites_;
        this->setAsyncBuildPending(false);
        this->set(std::move(next));
    }
    std::optional<Value> exchangeFromNotifier(Value next) override {
        ++stateWrites_;
        this->setAsyncBuildPending(false);
        return this->exchange(std::move(next));
    }

protected:
    typename HostBase::BuildOutcome runBuild() override {
        if (!notifier_) {
            notifier_ = create_();
            static_cast<AsyncNotifier<State>&>(*notifier_).element_ = this;
        }
        const auto& current = this->currentValue();
        auto outcome = this->store(current ? current->reloading() : Value::loading());
        this->setAsyncBuildPending(true);
        std::shared_ptr<N> keep = notifier_;
        detail::settleAsyncBuild<State>(
            QPointer<AsyncNotifierProviderElement>(this), buildToken(), [keep] { return keep->build(); },
            keep);
        return outcome;
    }
    ProviderUpdate describe() const override {
        const auto& v = this->currentValue();
        return ProviderUpdate{true, v && v->isLoading(), v ? v->error() : nullptr};
    }

private:
    Create create_;
    std::shared_ptr<N> notifier_;
    int stateWrites_ = 0;
};

template <class N>
class AsyncNotifierProvider final
    : public ProviderDescriptorBase<AsyncValue<typename N::State>, AsyncNotifierProviderElement<N>,
                                    std::function<std::shared_ptr<N>()>> {
public:
    using Base = ProviderDescriptorBase<AsyncValue<typename N::State>, AsyncNotifierProviderElement<N>,
                                        std::function<std::shared_ptr<N>()>>;
    using Base::Base;
    explicit AsyncNotifierProvider(QString name)
        : Base(std::move(name), [] { return std::make_shared<N>(); }) {}

    template <class K>
    using FamilyFactory = std::function<std::shared_ptr<N>(const K&)>;
    template <class K>
    static typename Base::Factory bindArgument(FamilyFactory<K> factory, K argument) {
        return [factory = std::move(factory), argument = std::move(argument)] { return factory(argument); };
    }
};

}  // namespace nelvo
