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
    // As watch, for a large value the build only looks at: `use(const Value&)` sees the held value
    // in place, without the copy that watch hands out, and what it returns is returned. The
    // reference lasts only for the call.
    template <class P, class Use>
    decltype(auto) watchInPlace(const P& provider, Use&& use);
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
    template <class P>
    const typename P::Value& watched(const P& provider);

    ProviderElementBase& owner_;
};

}  // namespace nelvo
