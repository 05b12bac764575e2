/*
 * Turns values pushed by a source into an AsyncValue that others can watch. Each build stores a
 * loading state and hands the source a sink stamped with the build's generation; the sink passes
 * values to the element, which stores them and publishes the change. A later build or invalidation
 * raises the generation, which silences the sinks of earlier builds.
 */
#pragma once

#include "core/state/async_value.h"
#include "core/state/provider.h"

#include <QPointer>

#include <exception>
#include <functional>
#include <utility>

namespace nelvo {

template <class T>
class StreamProviderElement;

// Where a stream provider's build delivers its values. Deliveries after the provider was rebuilt,
// invalidated or disposed are ignored.
template <class T>
class StreamSink {
public:
    StreamSink(QPointer<StreamProviderElement<T>> element, int generation)
        : element_(std::move(element)), generation_(generation) {}

    void add(T value) const {
        if (live()) {
            element_->deliver(AsyncValue<T>::data(std::move(value)));
        }
    }
    void addError(std::exception_ptr error) const {
        if (live()) {
            element_->deliver(AsyncValue<T>::error(std::move(error)));
        }
    }

private:
    // Example: the first build hands out generation 1, an invalidation makes it 2 and the rebuild
    // 3, so a value from the first sink is dropped. The pointer is tested first, as a sink may
    // outlive the element.
    bool live() const { return element_ && !element_->isDisposed() && element_->buildToken() == generation_; }

    QPointer<StreamProviderElement<T>> element_;
    int generation_;
};

template <class T>
class StreamProviderElement final : public ValueElement<AsyncValue<T>> {
public:
    using Build = std::function<void(Ref&, StreamSink<T>)>;

    StreamProviderElement(ProviderContainer& container, ProviderKey key, QString name, Build build)
        : ValueElement<AsyncValue<T>>(container, std::move(key), std::move(name)), build_(std::move(build)) {}

    int buildToken() const { return this->generation(); }
    // Joins the new value with the held one through withPrevious before storing it.
    void deliver(AsyncValue<T> next) {
        const auto& current = this->currentValue();
        this->set(current ? next.withPrevious(*current) : std::move(next));
    }

protected:
    typename ValueElement<AsyncValue<T>>::BuildOutcome runBuild() override {
        const auto& current = this->currentValue();
        // Loading is stored before build_ runs, or it would overwrite a value the source delivers
        // at once.
        auto outcome = this->store(current ? current->reloading() : AsyncValue<T>::loading());
        build_(this->ref(), StreamSink<T>(QPointer<StreamProviderElement>(this), this->generation()));
        return outcome;
    }
    // Lets the base class tell loading from settled without knowing T, which is how it decides on
    // retries.
    ProviderUpdate describe() const override {
        const auto& v = this->currentValue();
        return ProviderUpdate{true, v && v->isLoading(), v ? v->error() : nullptr};
    }

private:
    Build build_;
};

// The latest of a series of values pushed by a source (signals, timers), as an AsyncValue. The
// build connects the source to the sink and registers its disconnection with `ref.onDispose`.
template <class T>
class StreamProvider final : public ProviderDescriptorBase<AsyncValue<T>, StreamProviderElement<T>,
                                                           std::function<void(Ref&, StreamSink<T>)>> {
public:
    using Base = ProviderDescriptorBase<AsyncValue<T>, StreamProviderElement<T>,
                                        std::function<void(Ref&, StreamSink<T>)>>;
    using Base::Base;

    template <class K>
    using FamilyFactory = std::function<void(Ref&, StreamSink<T>, const K&)>;
    template <class K>
    static typename Base::Factory bindArgument(FamilyFactory<K> factory, K argument) {
        // The closure owns the factory and the argument, since it runs again on each rebuild;
        // neither may be moved out of it.
        return [factory = std::move(factory), argument = std::move(argument)](Ref& ref, StreamSink<T> sink) {
            factory(ref, std::move(sink), argument);
        };
    }
};

}  // namespace nelvo
