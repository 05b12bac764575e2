#pragma once

#include "core/lifecycle/app_lifecycle_state.h"
#include "core/router/router_view.h"
#include "core/session/app_session.h"
#include "core/sync_status/sync_status_snapshot.h"
#include "features/shell/domain/nav_entry.h"
#include "features/shell/domain/shell_history.h"
#include "features/shell/domain/shell_metrics.h"
#include "shell/modal_layer.h"
#include "shell/navigation_drawer.h"
#include "shell/search/search_dialog.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace nelvo {

class AppTopBar;
class CompactFeatureStrip;
class OfflineBanner;
class ProviderContainer;
class Router;
class ShellSidebar;

// The frame of every signed-in page. By its width it is wide (sidebar, top bar, page; from 1040),
// compact (top bar, feature strip, page; from 640) or mobile (top bar with the drawer's menu
// button, page). It keeps its own history for back and forward, starts the sync engine once,
// forwards lifecycle changes to the app lock and then the sync engine, turns the end of a sync
// pass into a notification, shows the offline banner, and covers the window with the lock or the
// sign-out layer while either is due, one at a time each.
class AppShell final : public RouterShell {
    Q_OBJECT

public:
    static constexpr int kOverlayFadeInMs = 160;
    // The lock comes up whole in its first frame: faded in, it showed the prices, names and cart of the
    // shell beneath it, readable, for its first frames.
    static constexpr int kLockFadeInMs = 0;

    AppShell(ProviderContainer* container, Router& router, QWidget* parent = nullptr);
    ~AppShell() override;

    void setPage(QWidget* page, const RouteState& state) override;
    QWidget* page() const { return page_; }
    AppTopBar* topBar() const { return topBar_; }
    ShellSidebar* sidebar() const { return sidebar_; }
    CompactFeatureStrip* featureStrip() const { return strip_; }
    OfflineBanner* offlineBanner() const { return banner_; }
    // The sign-out layer while it is up, else null.
    ModalLayer* signOutLayer() const { return signOutLayer_; }
    ModalLayer* lockLayer() const { return lockLayer_; }
    NavigationDrawer* drawer() const { return drawer_; }
    SearchDialog* searchDialog() const { return search_; }

    ShellLayout currentLayout() const { return layout_; }
    const ShellHistory& history() const { return history_; }
    const QString& location() const { return location_; }
    const std::vector<NavEntry>& entries() const { return entries_; }

    void goBack();
    void goForward();
    void openSearch();
    void openDrawer();
    // A lifecycle change of the application (Qt's application state, or a test).
    void handleLifecycleState(AppLifecycleState state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLayout();
    void sessionChanged();
    void syncFeedChanged();
    void maybeShowShortcutsOnboarding();
    void syncSignOutLayer();
    void syncLockLayer();
    bool lockDue() const;
    void maybeShowSecurityReminder();
    void removeLayer(QPointer<ModalLayer>& layer);
    void watchStaffCrumb();
    bool canCoverWindow() const;
    void navigate(const QString& location);

    ProviderContainer* container_;
    Router& router_;
    QVBoxLayout* root_ = nullptr;
    QHBoxLayout* frame_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    OfflineBanner* banner_ = nullptr;
    ShellSidebar* sidebar_ = nullptr;
    AppTopBar* topBar_ = nullptr;
    CompactFeatureStrip* strip_ = nullptr;
    QPointer<QWidget> page_;
    QPointer<ModalLayer> signOutLayer_;
    QPointer<ModalLayer> lockLayer_;
    QPointer<NavigationDrawer> drawer_;
    QPointer<SearchDialog> search_;
    // Lives while the crumb shows a staff member: the record's arrival renames the crumb.
    QPointer<QObject> staffCrumbWatch_;
    std::function<std::optional<QString>(const QString&)> staffNames_;
    ShellHistory history_;
    QString location_;
    std::vector<NavEntry> entries_;
    std::optional<AppSession> session_;
    std::optional<SyncStatusSnapshot> lastStatus_;
    std::optional<bool> pinnedSetting_;
    ShellLayout layout_ = ShellLayout::wide;
    bool resumedBefore_ = false;
    // The weekly security reminder was offered while this shell lives.
    bool reminderOffered_ = false;
    // The shortcuts introduction was offered in this sign-in.
    bool onboardingScheduled_ = false;
};

}  // namespace nelvo
