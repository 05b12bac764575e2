#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace nelvo {

class ProviderContainer;
class ProviderElementBase;

// What a provider's build (and a notifier, for as long as it lives) uses to reach other
// providers. `watch` records a dependency: when the watched provider changes or is invalidated,
// this one is rebuilt. `read` records none.
class Ref {
public:
    explicit Ref(ProviderElementBase& owner) : owner_(owner) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Only while this provider builds (for asynchronous builds: until they settle).
    template <class P>
    typename P::Value watch(const P& provider);
    template <class P>
    typename P::Value read(const P& provider);
    template <class P>
    auto notifier(const P& provider);
    // The value once it is no longer loading; see ProviderContainer::future.
    template <class P>
    auto future(P provider);
    // Calls `callback(const Value&)` on every change of `provider` until this provider is rebuilt
    // or disposed.
    template <class P, class Callback>
    void listen(const P& provider, Callback callback);
    template <class P>
    void invalidate(const P& provider);

    // Runs when this provider's value is dropped (invalidation, rebuild) or its container is
    // disposed.
    void onDispose(std::function<void()> callback);
    void invalidateSelf();

    ProviderContainer& container() const;

private:
    ProviderElementBase& owner_;
};

}  // namespace nelvo
