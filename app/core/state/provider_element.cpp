/*
 * Keeps one provider's value built, tells others when it changes and tries failed builds again.
 * Reads go through ensureBuilt, which runs the derived class's build if the value is dirty;
 * publishChange handles values set outside a build, and invalidate passes staleness on to
 * dependents. Both build and publish end in resumeWaiters, which also decides on a retry. The
 * generation number ties these together: it rises with a build, an invalidation or a disposal, so
 * late work can tell that it is stale.
 */
#include "core/state/provider_element.h"

#include "core/json/json_decode_error.h"
#include "core/state/provider_container.h"
#include "core/state/provider_retry.h"
#include "core/state/ref.h"

#include <QMetaMethod>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace nelvo {
namespace {

// The retries of each element and the clock of each container, kept beside the classes (whose
// headers nearly every file includes).
struct RetryState {
    int attempts = 0;
    bool awaitingOutcome = false;  // an asynchronous build runs; its outcome decides
    bool outcomeReady = false;     // a build's outcome is there to be looked at
    bool retrying = false;         // the container's own rebuild, which keeps the count
};

std::unordered_map<const ProviderElementBase*, RetryState>& retryStates() {
    static std::unordered_map<const ProviderElementBase*, RetryState> states;
    return states;
}

std::map<const ProviderContainer*, ProviderRetryScheduler>& retrySchedulers() {
    static std::map<const ProviderContainer*, ProviderRetryScheduler> schedulers;
    return schedulers;
}

}  // namespace

// Doubles from 200 ms: attempt 0 gives 200, attempt 3 gives 1600, attempt 5 and beyond 6400. The
// loop stops at the cap, so a large attempt number cannot overflow the delay.
std::chrono::milliseconds providerRetryDelay(int attempt) {
    std::chrono::milliseconds delay(200);
    for (int i = 0; i < attempt && delay < std::chrono::milliseconds(6400); ++i) {
        delay *= 2;
    }
    return std::min(delay, std::chrono::milliseconds(6400));
}

// Rethrows the failure to sort it by type. The null check comes first because
// std::rethrow_exception requires a non-null pointer. ProviderDisposedError and the
// self-dependency error are logic errors, so neither is retried.
bool isRetryableProviderFailure(const std::exception_ptr& failure) {
    if (!failure) {
        return false;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const JsonDecodeError&) {
        return false;
    } catch (const std::logic_error&) {
        return false;
    } catch (...) {
        return true;
    }
}

void setProviderRetryScheduler(ProviderContainer& container, ProviderRetryScheduler scheduler) {
    retrySchedulers()[&container] = std::move(scheduler);
}

void forgetProviderRetryScheduler(const ProviderContainer& container) {
    retrySchedulers().erase(&container);
}

ProviderDisposedError::ProviderDisposedError(const QString& provider)
    : std::logic_error(("provider " + provider + " belongs to a disposed container").toStdString()) {}

ProviderElementBase::ProviderElementBase(ProviderContainer& container, ProviderKey key, QString name)
    : container_(container),
      key_(std::move(key)),
      name_(std::move(name)),
      ref_(std::make_unique<Ref>(*this)) {}

ProviderElementBase::~ProviderElementBase() {
    dispose();
    // The map is keyed by address, so an entry left behind could pass its count to a later element
    // allocated at the same place.
    retryStates().erase(this);
}

bool ProviderElementBase::hasListeners() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&ProviderElementBase::changed);
    return isSignalConnected(signal);
}

void ProviderElementBase::rethrowBuildError() const {
    if (buildError_) {
        std::rethrow_exception(buildError_);
    }
}

// Links both ways, since invalidation walks dependents_ and clean-up walks dependencies_. Watching
// the same provider twice adds one link. The pointers do not own what they point to.
void ProviderElementBase::addDependency(ProviderElementBase* dependency) {
    if (dependency == this ||
        std::find(dependencies_.begin(), dependencies_.end(), dependency) != dependencies_.end()) {
        return;
    }
    dependencies_.push_back(dependency);
    dependency->dependents_.push_back(this);
}

// A failed build also leaves the element clean, so later reads rethrow the stored error through
// value() instead of building again until something invalidates it.
void ProviderElementBase::ensureBuilt() {
    if (disposed_) {
        throw ProviderDisposedError(name_);
    }
    if (!dirty_) {
        return;
    }
    // Reached when a build reads its own provider, directly or through another: A reads B, B reads
    // A, and A is still dirty and building.
    if (building_) {
        throw std::logic_error(("provider " + name_ + " depends on itself").toStdString());
    }
    ProviderContainer::BatchScope batch(container_);
    building_ = true;
    changedDuringBuild_ = false;
    buildError_ = nullptr;
    ++generation_;
    BuildOutcome outcome = BuildOutcome::Unchanged;
    try {
        outcome = runBuild();
    } catch (...) {
        buildError_ = std::current_exception();
    }
    // Both flags are settled before anyone is told, so a listener that reads the value gets it
    // rather than a second build.
    building_ = false;
    dirty_ = false;
    // publishChange only sets a flag during a build, so a value set then is announced here, once.
    if (changedDuringBuild_ && outcome == BuildOutcome::Unchanged) {
        outcome = BuildOutcome::Changed;
    }
    if (!everBuilt_) {
        everBuilt_ = true;
        container_.recordBuilt(this);
    }
    // An error counts as an outcome only once loading is over; while loading, the decision waits
    // for publishChange. A plain value describes itself as neither, which clears the count.
    const ProviderUpdate settled = describe();
    if (buildError_ || (settled.error && !settled.isLoading)) {
        // A failed build, or an asynchronous one that failed before its first wait.
        retryStates()[this].outcomeReady = true;
    } else if (settled.isLoading) {
        retryStates()[this].awaitingOutcome = true;
    } else {
        retryStates().erase(this);
    }
    if (buildError_) {
        container_.notifyFailed(name_, buildError_);
    } else if (outcome == BuildOutcome::Created) {
        container_.notifyAdded(name_);
    } else if (outcome == BuildOutcome::Changed) {
        container_.notifyUpdated(name_, describe());
        Q_EMIT changed();
    }
    resumeWaiters();
}

void ProviderElementBase::publishChange() {
    if (building_) {
        changedDuringBuild_ = true;
        return;
    }
    ProviderContainer::BatchScope batch(container_);
    if (auto found = retryStates().find(this);
        found != retryStates().end() && found->second.awaitingOutcome && !describe().isLoading) {
        found->second.awaitingOutcome = false;
        found->second.outcomeReady = true;
    }
    container_.notifyUpdated(name_, describe());
    Q_EMIT changed();
    // A copy, because a dependent takes itself out of dependents_ while it is invalidated.
    const std::vector<ProviderElementBase*> dependents = dependents_;
    for (ProviderElementBase* dependent : dependents) {
        dependent->invalidate();
    }
    resumeWaiters();
}

void ProviderElementBase::invalidate() {
    if (disposed_) {
        return;
    }
    ProviderContainer::BatchScope batch(container_);
    // Raised even when the value is already dirty, so a retry or an asynchronous result still
    // under way is seen as stale.
    ++generation_;
    // A rebuild asked from outside starts the count of retries afresh.
    if (auto found = retryStates().find(this); found != retryStates().end() && !found->second.retrying) {
        retryStates().erase(found);
    }
    if (!dirty_) {
        // Set before the clean-ups and the recursion, so that a call coming back here does not
        // drop the value twice.
        dirty_ = true;
        asyncBuildPending_ = false;
        runDisposers();
        forgetDependencies();
        const std::vector<ProviderElementBase*> dependents = dependents_;
        for (ProviderElementBase* dependent : dependents) {
            dependent->invalidate();
        }
    }
    // A pending wait for the value counts as a listener: the build it waits on was just made stale,
    // and nothing else would start the one that replaces it.
    if (isWanted()) {
        container_.scheduleRebuild(this);
    }
}

void ProviderElementBase::dispose() {
    if (disposed_) {
        return;
    }
    // Set first: a clean-up or resumed waiter that reads this provider gets ProviderDisposedError,
    // and invalidate does nothing.
    disposed_ = true;
    ++generation_;
    retryStates().erase(this);
    runDisposers();
    forgetDependencies();
    for (ProviderElementBase* dependent : dependents_) {
        auto& list = dependent->dependencies_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    dependents_.clear();
    if (everBuilt_) {
        container_.notifyDisposed(name_);
    }
    resumeWaiters();
}

// The list is emptied first, so each clean-up runs once and one registered meanwhile waits for the
// next round. A throwing clean-up is reported and the rest still run.
void ProviderElementBase::runDisposers() {
    std::vector<std::function<void()>> disposers;
    disposers.swap(disposers_);
    // Last registered, first run: later resources may depend on earlier ones.
    for (auto it = disposers.rbegin(); it != disposers.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            container_.notifyFailed(name_, std::current_exception());
        }
    }
}

void ProviderElementBase::forgetDependencies() {
    for (const QMetaObject::Connection& connection : buildConnections_) {
        QObject::disconnect(connection);
    }
    buildConnections_.clear();
    for (ProviderElementBase* dependency : dependencies_) {
        auto& list = dependency->dependents_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    dependencies_.clear();
}

void ProviderElementBase::resumeWaiters() {
    // A build's failure is built again by the container, unless a provider it depends on failed
    // (that one retries itself).
    if (auto found = retryStates().find(this);
        found != retryStates().end() && found->second.outcomeReady && !disposed_) {
        RetryState& state = found->second;
        state.outcomeReady = false;
        const std::exception_ptr failure = buildError_ ? buildError_ : describe().error;
        const bool fromDependency =
            std::any_of(dependencies_.begin(), dependencies_.end(),
                        [](ProviderElementBase* d) { return d->buildError_ || d->describe().error; });
        if (!failure) {
            retryStates().erase(found);
        } else if (!fromDependency && isRetryableProviderFailure(failure) &&
                   state.attempts < kProviderMaxRetries) {
            // With attempts from 0 to 9 the waits are 200, 400, 800, 1600, 3200 and then five
            // times 6400 ms; a failure with attempts at 10 is left as it is.
            const std::chrono::milliseconds delay = providerRetryDelay(state.attempts);
            ++state.attempts;
            QPointer<ProviderElementBase> self(this);
            const int scheduledFor = generation_;
            std::function<void()> retry = [self, scheduledFor] {
                // An input change or an invalidation since then has rebuilt it already.
                if (!self || self->disposed_ || self->generation_ != scheduledFor) {
                    return;
                }
                // Tells invalidate to keep the count, which it would otherwise erase, so the waits
                // would never grow.
                retryStates()[self.data()].retrying = true;
                self->invalidate();
                try {
                    self->ensureBuilt();
                } catch (...) {
                    // A failure is the value's own; watchers see it.
                }
                if (self) {
                    if (auto again = retryStates().find(self.data()); again != retryStates().end()) {
                        again->second.retrying = false;
                    }
                }
            };
            const auto scheduler = retrySchedulers().find(&container_);
            if (scheduler != retrySchedulers().end() && scheduler->second) {
                scheduler->second(delay, std::move(retry));
            } else {
                QTimer::singleShot(delay, this, std::move(retry));
            }
        }
    }
    std::vector<std::coroutine_handle<>> waiters;
    // Swapped out first: a resumed coroutine may await the next change again, which adds to
    // waiters_ and must not disturb this loop.
    waiters.swap(waiters_);
    for (std::coroutine_handle<> waiter : waiters) {
        waiter.resume();
    }
}

}  // namespace nelvo
