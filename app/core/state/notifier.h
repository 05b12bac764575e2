#pragma once

#include "core/state/provider.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace nelvo {

template <class N>
class NotifierProviderElement;

// Holds a piece of state and the operations that change it. `build` makes the first state (and
// runs again when a provider it watched changes); operations call `setState`. The same notifier
// object lives until its container is disposed.
//   class ThemeController final : public Notifier<ThemeMode> {
//   public:
//       ThemeMode build() override { return ref().watch(settingsProvider).themeMode; }
//       void toggle() { setState(state() == ThemeMode::Dark ? ThemeMode::Light : ThemeMode::Dark); }
//   };
//   inline const NotifierProvider<ThemeController> themeControllerProvider{"themeControllerProvider"};
template <class S>
class Notifier {
public:
    using State = S;

    Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;
    virtual ~Notifier() = default;

    virtual S build() = 0;

    // The current state; throws std::logic_error before the first build has given one.
    const S& state() const {
        if (!element_ || !element_->currentValue()) {
            throw std::logic_error("notifier has no state yet");
        }
        return *element_->currentValue();
    }
    bool isMounted() const { return element_ != nullptr && !element_->isDisposed(); }

protected:
    // Replaces the state and tells listeners when it changed; ignored once the container is gone.
    void setState(S next) {
        if (element_) {
            element_->assign(std::move(next));
        }
    }
    Ref& ref() const {
        if (!element_ || element_->isDisposed()) {
            throw std::logic_error("notifier is no longer part of a container");
        }
        return element_->ref();
    }

private:
    template <class N>
    friend class NotifierProviderElement;
    ValueElement<S>* element_ = nullptr;
};

template <class N>
class NotifierProviderElement final : public ValueElement<typename N::State> {
public:
    using State = typename N::State;
    using Create = std::function<std::shared_ptr<N>()>;

    NotifierProviderElement(ProviderContainer& container, ProviderKey key, QString name, Create create)
        : ValueElement<State>(container, std::move(key), std::move(name)), create_(std::move(create)) {}
    ~NotifierProviderElement() override {
        if (notifier_) {
            static_cast<Notifier<State>&>(*notifier_).element_ = nullptr;
        }
    }

    std::shared_ptr<N> notifier() const { return notifier_; }

protected:
    typename ValueElement<State>::BuildOutcome runBuild() override {
        if (!notifier_) {
            notifier_ = create_();
            static_cast<Notifier<State>&>(*notifier_).element_ = this;
        }
        return this->store(notifier_->build());
    }

private:
    Create create_;
    std::shared_ptr<N> notifier_;
};

// A provider whose value is the state of a notifier of class N. Read it for the state; use
// `container.notifier(provider)` (or `ref.notifier`) for the object and its operations.
template <class N>
class NotifierProvider final : public ProviderDescriptorBase<typename N::State, NotifierProviderElement<N>,
                                                             std::function<std::shared_ptr<N>()>> {
public:
    using Base = ProviderDescriptorBase<typename N::State, NotifierProviderElement<N>,
                                        std::function<std::shared_ptr<N>()>>;
    using Base::Base;
    explicit NotifierProvider(QString name) : Base(std::move(name), [] { return std::make_shared<N>(); }) {}

    template <class K>
    using FamilyFactory = std::function<std::shared_ptr<N>(const K&)>;
    template <class K>
    static typename Base::Factory bindArgument(FamilyFactory<K> factory, K argument) {
        return [factory = std::move(factory), argument = std::move(argument)] { return factory(argument); };
    }
};

}  // namespace nelvo
