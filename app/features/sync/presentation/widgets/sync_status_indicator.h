#pragma once

#include "core/sync_status/sync_status_snapshot.h"
#include "core/time/clock.h"
#include "features/sync/domain/sync_display_state.h"
#include "settings/domain/app_settings.h"
#include "shell/pressable_widget.h"

class QVariantAnimation;

namespace nelvo {

class ProviderContainer;

// The compact sync state of the top bar: a pill with the state's icon (a spinner while syncing),
// the pending count when work waits, and the state's name as its tooltip. A press asks for the
// sync centre. Follows the sync status and the settings; holds nothing of its own.
class SyncStatusIndicator final : public PressableWidget {
    Q_OBJECT

public:
    static constexpr const char* kSyncCentreLocation = "/sync";

    explicit SyncStatusIndicator(ProviderContainer* container, QWidget* parent = nullptr,
                                 const Clock& clock = SystemClock::shared());

    // For views without a container (and tests): what to draw.
    void showStatus(const SyncStatusSnapshot& snapshot, const AppSettings& settings);

    SyncDisplayState state() const { return state_; }
    QString countText() const { return count_; }
    QSize sizeHint() const override;
    // Nothing horizontally: the pill gives way before it holds the bar above its narrow layout.
    QSize minimumSizeHint() const override;

signals:
    void navigate(const QString& location);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    ProviderContainer* container_;
    const Clock& clock_;
    QVariantAnimation* spinner_;
    SyncStatusSnapshot snapshot_;
    AppSettings settings_;
    SyncDisplayState state_ = SyncDisplayState::synced;
    QString count_;
};

}  // namespace nelvo
