#pragma once

#include "core/lifecycle/app_lifecycle_state.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/sync_status/sync_status_snapshot.h"

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// What the sync engine publishes for the screens: its status (none until it has one) and the
// trigger of the latest pass ("manual", "retry", "scheduled"...).
struct SyncFeedState {
    std::optional<SyncStatusSnapshot> status{};
    std::string lastTrigger{};
    bool operator==(const SyncFeedState&) const = default;
};

// The sync engine feeds it; the shell and the sync screens listen.
class SyncStatusFeed final : public Notifier<SyncFeedState> {
public:
    SyncFeedState build() override { return {}; }
    // The trigger first, so that a listener of the status sees the pass it belongs to.
    void publish(SyncStatusSnapshot status, std::string lastTrigger) {
        setState({std::move(status), std::move(lastTrigger)});
    }
};

inline const NotifierProvider<SyncStatusFeed> syncStatusFeedProvider{"syncStatusFeedProvider"};

// The operations of the sync engine the shell starts. Until the engine is attached they do
// nothing.
class SyncEngineControls {
public:
    virtual ~SyncEngineControls() = default;
    // Starts the engine once; later calls do nothing.
    virtual void bootstrap() {}
    virtual void manualSync(const std::string& trigger) { (void)trigger; }
    // Publishes the stored status again, after a screen changed the outbox itself.
    virtual void reloadStatus() {}
    // A checkout stored a sale and its outbox row: the status counts it, and the engine may send it.
    virtual void saleCommitted() {}
    virtual void handleLifecycleState(AppLifecycleState state) { (void)state; }
};

extern const Provider<std::shared_ptr<SyncEngineControls>> syncEngineControlsProvider;

}  // namespace nelvo
