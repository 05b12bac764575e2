#pragma once

#include "core/time/clock.h"
#include "features/sync/presentation/pages/sync_page_frame.h"

namespace nelvo {

// How this device synchronises ("/sync/settings"): mode, timing, batching and a temporary pause.
// Each control saves its one setting at once. Without the right to manage the store's
// configuration the page is only a notice.
class SyncAdvancedSettingsPage final : public SyncPageFrame {
    Q_OBJECT

public:
    SyncAdvancedSettingsPage(ProviderContainer* container, const Clock& clock = SystemClock::shared(),
                             QWidget* parent = nullptr);

private:
    QWidget* buildContent() override;
    QWidget* modePanel(const AppSettings& current);
    QWidget* timingPanel(const AppSettings& current);
    QWidget* batchingPanel(const AppSettings& current);
    QWidget* pausePanel(const AppSettings& current);
    QWidget* intervalRow(const QString& label, int value, const std::vector<int>& offered, const char* name,
                         std::function<QCoro::Task<void>(int)> choose);
    QWidget* switchRow(const QString& title, const QString& subtitle, bool value, const char* name,
                       std::function<QCoro::Task<void>(bool)> change);
    // Runs one change of the settings; the page follows the saved settings.
    void save(QCoro::Task<void> change);

    const Clock& clock_;
};

}  // namespace nelvo
