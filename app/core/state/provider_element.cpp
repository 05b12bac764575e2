#include "core/state/provider_element.h"

#include "core/state/provider_container.h"
#include "core/state/ref.h"

#include <QMetaMethod>

#include <algorithm>

namespace nelvo {

ProviderDisposedError::ProviderDisposedError(const QString& provider)
    : std::logic_error(("provider " + provider + " belongs to a disposed container").toStdString()) {}

ProviderElementBase::ProviderElementBase(ProviderContainer& container, ProviderKey key, QString name)
    : container_(container),
      key_(std::move(key)),
      name_(std::move(name)),
      ref_(std::make_unique<Ref>(*this)) {}

ProviderElementBase::~ProviderElementBase() {
    dispose();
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

void ProviderElementBase::addDependency(ProviderElementBase* dependency) {
    if (dependency == this ||
        std::find(dependencies_.begin(), dependencies_.end(), dependency) != dependencies_.end()) {
        return;
    }
    dependencies_.push_back(dependency);
    dependency->dependents_.push_back(this);
}

void ProviderElementBase::ensureBuilt() {
    if (disposed_) {
        throw ProviderDisposedError(name_);
    }
    if (!dirty_) {
        return;
    }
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
    building_ = false;
    dirty_ = false;
    if (changedDuringBuild_ && outcome == BuildOutcome::Unchanged) {
        outcome = BuildOutcome::Changed;
    }
    if (!everBuilt_) {
        everBuilt_ = true;
        container_.recordBuilt(this);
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
    container_.notifyUpdated(name_, describe());
    Q_EMIT changed();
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
    ++generation_;
    if (!dirty_) {
        dirty_ = true;
        asyncBuildPending_ = false;
        runDisposers();
        forgetDependencies();
        const std::vector<ProviderElementBase*> dependents = dependents_;
        for (ProviderElementBase* dependent : dependents) {
            dependent->invalidate();
        }
    }
    if (hasListeners()) {
        container_.scheduleRebuild(this);
    }
}

void ProviderElementBase::dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    ++generation_;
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
    std::vector<std::coroutine_handle<>> waiters;
    waiters.swap(waiters_);
    for (std::coroutine_handle<> waiter : waiters) {
        waiter.resume();
    }
}

}  // namespace nelvo
