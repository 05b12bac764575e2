/*
 * Builds the signed-in frame around the current page and puts the sign-out and lock layers over
 * its window. Pages arrive through setPage, while clicks and history steps leave through the
 * router. Provider listeners call sessionChanged, syncLockLayer, syncSignOutLayer and
 * syncFeedChanged, which read the present state again instead of relying on the event. The lock
 * also holds back the shortcuts tour and the security reminder, so both are tried again when it
 * lifts. Without a container the shell still lays itself out, but has no session, sync or lock.
 */
#include "shell/app_shell.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/lifecycle/app_lifecycle_source.h"
#include "core/providers/foundation_providers.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/account/presentation/account_menu_button.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/auth_sign_out_in_progress.h"
#include "features/branches/presentation/branch_selector.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/security/data/security_providers.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_reminder_dialog.h"
#include "features/shell/domain/sync_feedback.h"
#include "features/shortcuts/presentation/shortcut_key_event_filter.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "features/shortcuts/presentation/shortcut_suspension.h"
#include "features/shortcuts/presentation/shortcuts_modal.h"
#include "features/shortcuts/presentation/shortcuts_onboarding_dialog.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/presentation/staff_shell_seams.h"
#include "features/sync/presentation/widgets/sync_status_indicator.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/app_settings_controller.h"
#include "shell/app_lock_port.h"
#include "shell/app_top_bar.h"
#include "shell/compact_feature_strip.h"
#include "shell/locked_windows_cover.h"
#include "shell/modal_layer.h"
#include "shell/navigation_drawer.h"
#include "shell/search/search_dialog.h"
#include "shell/shell_sidebar.h"
#include "shell/sidebar_parts.h"
#include "shell/sign_out_overlay.h"
#include "shell/view_refreshers.h"
#include "shell/visible_nav_entries.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace nelvo {

namespace {

// The account menu button at the end of the top bar's action row, with the bar's three inputs.
QWidget* makeAccountButton(ProviderContainer* container, AppTopBar& topBar, Router& router) {
    if (container == nullptr) {
        return nullptr;
    }
    // The callbacks hold the router by reference and the bar by pointer, so both must live as long
    // as the button can call them.
    AccountMenuButton::Actions actions;
    actions.navigate = [&router](const QString& location) { router.go(location); };
    actions.openShortcuts = [bar = &topBar] { bar->openShortcutsManager(); };
    actions.toggleTheme = [bar = &topBar] { bar->toggleTheme(); };
    auto* button = new AccountMenuButton(container, std::move(actions), topBar.isCompact());
    // The compact flag given to the constructor is only the starting value; this connection keeps
    // the button in step with the bar.
    QObject::connect(&topBar, &AppTopBar::compactChanged, button, &AccountMenuButton::setCompact);
    return button;
}

ShortcutHandlers globalShortcutHandlersOf(AppTopBar& topBar) {
    ShortcutHandlers handlers;
    const auto actions = topBar.globalShortcutHandlers();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        handlers.emplace(it.key().toStdString(), it.value());
    }
    return handlers;
}

// None covers a missing container as well as settings that have no value yet, so each caller can
// choose its own fallback.
std::optional<AppSettings> settingsOf(ProviderContainer* container) {
    if (!container) {
        return std::nullopt;
    }
    const auto state = container->read(appSettingsControllerProvider);
    const AppSettings* settings = state.valueOrNull();
    return settings ? std::optional<AppSettings>(*settings) : std::nullopt;
}

}  // namespace

AppShell::AppShell(ProviderContainer* container, Router& router, QWidget* parent)
    : RouterShell(parent), container_(container), router_(router) {
    setObjectName(QStringLiteral("appShell"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    banner_ = new OfflineBanner(this);
    banner_->hide();
    root_->addWidget(banner_);
    frame_ = new QHBoxLayout;
    root_->addLayout(frame_, 1);

    const auto settings = settingsOf(container_);
    // None means the pin is not known yet, which differs from a stored "not pinned". The settings
    // listener below supplies the value once it is loaded.
    pinnedSetting_ = settings ? std::optional<bool>(settings->sidebarPinnedOpen) : std::nullopt;
    sidebar_ = new ShellSidebar(
        pinnedSetting_,
        [this](bool pinned) {
            if (container_) {
                startGuarded(
                    this, container_->notifier(appSettingsControllerProvider)->setSidebarPinnedOpen(pinned),
                    {}, {}, "shell.sidebar_pinned");
            }
        },
        makeQtOneShotTimer, this);
    frame_->addWidget(sidebar_);
    column_ = new QVBoxLayout;
    frame_->addLayout(column_, 1);
    topBar_ = new AppTopBar(container_, this);
    // The bar has to exist first, since the button takes its compact state and two of its actions
    // from it.
    topBar_->setAccountButton(makeAccountButton(container_, *topBar_, router_));
    column_->addWidget(topBar_);
    strip_ = new CompactFeatureStrip(this);
    column_->addWidget(strip_);

    connect(sidebar_, &ShellSidebar::navigate, this, &AppShell::navigate);
    connect(strip_, &CompactFeatureStrip::navigate, this, &AppShell::navigate);
    connect(topBar_, &AppTopBar::navigate, this, &AppShell::navigate);
    connect(topBar_, &AppTopBar::back, this, &AppShell::goBack);
    connect(topBar_, &AppTopBar::forward, this, &AppShell::goForward);
    connect(topBar_, &AppTopBar::searchRequested, this, &AppShell::openSearch);
    connect(topBar_, &AppTopBar::drawerRequested, this, &AppShell::openDrawer);
    if (container_) {
        connect(container_->read(appLifecycleSourceProvider).get(), &AppLifecycleSource::changed, this,
                &AppShell::handleLifecycleState);
    }
    // Pointer presses anywhere in the shell's window count as activity for the app lock.
    qApp->installEventFilter(this);

    if (container_) {
        auto* syncIndicator = new SyncStatusIndicator(container_);
        connect(syncIndicator, &SyncStatusIndicator::navigate, this, &AppShell::navigate);
        topBar_->setSyncIndicator(syncIndicator);
        topBar_->setBranchSelector(new BranchSelector(container_));
        staffNames_ = staffCrumbNames(*container_);
        topBar_->setStaffNames(staffNames_);
        topBar_->setShortcutsManagerOpener([this] { showShortcutsManagerDialog(container_, window()); });
        topBar_->setViewRefresher([this](ViewRefreshTarget target) {
            // page_ is read when the refresh runs, not when the refresher is set, so it acts on
            // the page shown at that time.
            runViewRefresher(target, {*container_, page_.data()}, this);
        });
        // Key presses anywhere in the signed-in application go to the shortcut runtime while the
        // shell is shown; the top bar carries the application-wide actions.
        ShortcutKeyEventFilter::install(container_->notifier(shortcutsRuntimeControllerProvider), this);
        new ShortcutScope(
            container_,
            {.registrationId = "shell.topbar",
             .scopeId = "global",
             .priority = 10,
             .handlers = globalShortcutHandlersOf(*topBar_),
             .featuredActionIds = {"search.global", "help.open", "profile.open", "settings.open"}},
            topBar_);
        container_->listen(authSignOutInProgressProvider, this, [this](bool) { syncSignOutLayer(); });
        container_->listen(authControllerProvider, this, [this](const auto&) { sessionChanged(); });
        container_->listen(shortcutsPreferencesControllerProvider, this,
                           [this](const auto&) { maybeShowShortcutsOnboarding(); });
        container_->listen(securityControllerProvider, this, [this](const auto&) { syncLockLayer(); });
        container_->listen(syncStatusFeedProvider, this, [this](const SyncFeedState&) { syncFeedChanged(); });
        // The final true delivers the present value at once, so a shell created while offline
        // shows its banner without waiting for a change.
        container_->listen(
            isOfflineProvider, this, [this](bool offline) { banner_->setVisible(offline); }, true);
        container_->listen(appSettingsControllerProvider, this, [this](const AsyncValue<AppSettings>& value) {
            const std::optional<bool> next = value.valueOrNull()
                                                 ? std::optional<bool>(value.valueOrNull()->sidebarPinnedOpen)
                                                 : std::nullopt;
            // The sidebar gets the old and the new pin, so pinnedSetting_ may be updated only
            // afterwards. A state without a value leaves it alone: for true, none, true the
            // sidebar is told (true, none) and then (true, true), and the last known pin is not
            // lost.
            sidebar_->settingChanged(pinnedSetting_, next);
            if (next) {
                pinnedSetting_ = next;
            }
        });
        // Gives the first feed change a status to be compared with, so that it is judged as a
        // change from here and not from nothing.
        lastStatus_ = container_->read(syncStatusFeedProvider).status;
        sessionChanged();
        // After the shell is in its window: a sign-out or lock already under way gets its layer
        // then, and the sync engine starts once the first frame is up.
        QTimer::singleShot(0, this, [this] {
            syncSignOutLayer();
            syncLockLayer();
            container_->read(syncEngineControlsProvider)->bootstrap();
        });
    } else {
        // With no container the navigation is still filled, for nobody signed in.
        sessionChanged();
    }
    // Comes last because it sizes, shows and hides the widgets created above.
    applyLayout();
}

// The layers, the drawer and the search dialog are opened on window(), which is another widget
// once the shell is placed in a host, so they are removed here instead of being left over the
// window. Those already gone are null, and deleting null does nothing.
AppShell::~AppShell() {
    qApp->removeEventFilter(this);
    removeLayer(signOutLayer_);
    removeLayer(lockLayer_);
    delete drawer_.data();
    delete search_.data();
}

void AppShell::setPage(QWidget* page, const RouteState& state) {
    if (page_) {
        column_->removeWidget(page_);
        // The old page leaves the layout now but is destroyed only when control is back in the
        // event loop, so a click handler of that page which led here can still finish.
        page_->deleteLater();
    }
    page_ = page;
    if (container_ && !container_->isDisposed()) {
        container_->notifier(shortcutsRuntimeControllerProvider)->setCurrentRoute(state.location.path);
    }
    column_->addWidget(page_, 1);
    const QString location = state.location.path;
    // Showing the same path again adds no history entry. The test for an empty history lets the
    // first page in even if its path equals the initial location_.
    if (location != location_ || history_.entries().isEmpty()) {
        location_ = location;
        history_.push(location_);
    }
    sidebar_->setLocation(location_);
    strip_->setLocation(location_);
    topBar_->setLocation(location_);
    topBar_->setHistoryState(history_.canGoBack(), history_.canGoForward());
    // Has to follow the update of location_, from which it takes the staff member's id.
    watchStaffCrumb();
}

// Keeps the staff member's name in the top bar current while a staff page is shown. The watch
// object owns the subscription, so deleting it first ends the one for the previous location, also
// when the new location needs none.
void AppShell::watchStaffCrumb() {
    delete staffCrumbWatch_.data();
    const std::optional<QString> id = staffMemberIdOfLocation(location_);
    // Other pages, an empty id and a session that may not view staff all stop here, before the
    // staff provider is touched.
    if (!container_ || container_->isDisposed() || !id || id->isEmpty() ||
        !canViewStaff(container_->read(signedInSessionProvider))) {
        return;
    }
    staffCrumbWatch_ = new QObject(this);
    // staffNames_ stays the same; setting it again is how a change in the member's data reaches
    // the bar.
    container_->listen(staffMemberProvider(id->toStdString()), staffCrumbWatch_.data(),
                       [this](const auto&) { topBar_->setStaffNames(staffNames_); });
    topBar_->setStaffNames(staffNames_);
}

void AppShell::navigate(const QString& location) {
    router_.go(location);
}

// The target comes from the history, the buttons are updated from it, and only then does the
// router move; the page itself arrives through setPage. With no earlier entry nothing happens.
void AppShell::goBack() {
    if (const auto target = history_.back()) {
        topBar_->setHistoryState(history_.canGoBack(), history_.canGoForward());
        router_.go(*target);
    }
}

void AppShell::goForward() {
    if (const auto target = history_.forward()) {
        topBar_->setHistoryState(history_.canGoBack(), history_.canGoForward());
        router_.go(*target);
    }
}

// A request made while a dialog is open is ignored. The history, the pages to search and the
// session are gathered at opening.
void AppShell::openSearch() {
    if (search_ || !container_) {
        return;
    }
    SearchDialogInputs inputs;
    inputs.history = history_.entries();
    inputs.entries = searchablePageEntries(session_, localizationsOf(this));
    inputs.session = session_;
    search_ = new SearchDialog(window(), container_, std::move(inputs));
    connect(search_, &SearchDialog::navigate, this, &AppShell::navigate);
}

void AppShell::openDrawer() {
    // The drawer belongs to the mobile layout alone; applyLayout closes it when the width leaves
    // that layout.
    if (drawer_ || layout_ != ShellLayout::mobile) {
        return;
    }
    const auto settings = settingsOf(container_);
    QString language = settings ? QString::fromStdString(settings->languageCode) : QStringLiteral("system");
    // "system" names no language, so the first two letters of the default locale's name are used:
    // "de_DE" gives "de". Settings that are not loaded take the same way.
    if (language == QLatin1String("system")) {
        language = QLocale().name().left(2);
    }
    drawer_ = new NavigationDrawer(window(), language, entries_, location_, session_,
                                   lastStatus_.value_or(SyncStatusSnapshot{}));
    connect(drawer_, &NavigationDrawer::navigate, this, &AppShell::navigate);
}

// Recomputes what depends on the session: the navigation entries, the store name, the lock and the
// shortcuts tour. It also runs after a language change, so it has to bear being repeated for the
// same session.
void AppShell::sessionChanged() {
    // Cleared first, so a state without a value or without a session leaves nothing of the
    // previous user behind.
    session_.reset();
    if (container_) {
        const auto state = container_->read(authControllerProvider);
        const auto* session = state.valueOrNull();
        // There are two levels to test: the state may hold no value, and the value it holds may be
        // an empty session.
        if (session && *session) {
            session_ = **session;
        }
    }
    entries_ = visibleNavEntries(session_, localizationsOf(this));
    sidebar_->setEntries(entries_);
    sidebar_->setSession(session_);
    strip_->setEntries(entries_);
    strip_->setLocation(location_);
    sidebar_->setLocation(location_);
    topBar_->setEntries(entries_);
    topBar_->setStoreName(session_ && session_->store ? QString::fromStdString(session_->store->name)
                                                      : QString());
    // Both calls decide by session_, so they come after it has been replaced.
    syncLockLayer();
    maybeShowShortcutsOnboarding();
}

// Session, preference and lock changes all lead here, and whichever clears the last obstacle
// starts the tour.
void AppShell::maybeShowShortcutsOnboarding() {
    if (!container_) {
        return;
    }
    if (!session_) {
        // The next sign-in may offer it again.
        onboardingScheduled_ = false;
        return;
    }
    // A tour of the shortcuts under the lock screen would hold them off after the unlock; it waits.
    if (lockLayer_) {
        return;
    }
    const auto preferences = container_->read(shortcutsPreferencesControllerProvider);
    // Preferences that are loading or have no value do not count as "tour not completed",
    // otherwise a user who had finished it could be shown it again. The flag stops a second start
    // while the first is queued or open.
    if (onboardingScheduled_ || preferences.isLoading() || !preferences.valueOrNull() ||
        preferences.valueOrNull()->tutorialCompleted) {
        return;
    }
    onboardingScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // The lock may have come on, or the shell been hidden, between queueing and running, so
        // both are tested again.
        if (isVisible() && !lockLayer_) {
            showShortcutsOnboardingDialog(container_, window());
        }
    });
}

void AppShell::syncFeedChanged() {
    const SyncFeedState feed = container_->read(syncStatusFeedProvider);
    // Has to be worked out before lastStatus_ is overwritten, because the feedback depends on the
    // step from the old status to the new one.
    const SyncFeedback feedback = syncFeedbackFor(lastStatus_, feed.status, feed.lastTrigger);
    // A feed without a status keeps the last known one, both here and in the sidebar.
    if (feed.status) {
        lastStatus_ = feed.status;
        sidebar_->setSyncStatus(*feed.status);
    }
    if (feedback == SyncFeedback::none) {
        return;
    }
    // Every visible notification goes at the end of a pass, also after an automatic one.
    NotificationService::dismissAll();
    const AppLocalizations& texts = localizationsOf(this);
    if (feedback == SyncFeedback::success) {
        NotificationService::showSuccess(texts.syncComplete(), texts.syncCompleteMsg());
    } else if (feedback == SyncFeedback::failure) {
        // The notification can outlive the shell, so its retry holds a guarded pointer and does
        // nothing once the shell is gone.
        QPointer<AppShell> guard(this);
        NotificationService::showError(
            texts.syncFailed(), texts.syncFailedMsg(),
            NotificationAction{
                texts.shellRetry(), [guard] {
                    if (guard && guard->container_) {
                        guard->container_->read(syncEngineControlsProvider)->manualSync("retry");
                    }
                }});
    }
}

void AppShell::handleLifecycleState(AppLifecycleState state) {
    if (!container_) {
        return;
    }
    // The lock and the sync engine hear of each state; only the part after them is limited to
    // resumed.
    container_->read(appLockPortProvider)->handleLifecycleState(state);
    container_->read(syncEngineControlsProvider)->handleLifecycleState(state);
    if (state != AppLifecycleState::resumed) {
        return;
    }
    // The first resumed state only sets the flag. If the shell sees resumed, another state, then
    // resumed, a sync is requested once, at the second resumed.
    if (!resumedBefore_) {
        resumedBefore_ = true;
        return;
    }
    // Without loaded settings the built-in default decides whether to sync.
    if (settingsOf(container_).value_or(AppSettings{}).syncOnReconnect) {
        QTimer::singleShot(0, this,
                           [this] { container_->read(syncEngineControlsProvider)->manualSync("resume"); });
    }
}

// A widget without a parent is its own window, so a hidden shell that is its own window has no
// host to cover. Once it is placed in another window the answer is true, even while that window is
// hidden.
bool AppShell::canCoverWindow() const {
    // Not placed in a window yet; the check after placement covers it.
    return !(window() == this && !isVisible());
}

void AppShell::removeLayer(QPointer<ModalLayer>& layer) {
    // At once, without an exit animation.
    delete layer.data();
    layer = nullptr;
}

// Brings the layer in line with the provider instead of toggling it, so repeated calls in the same
// state change nothing.
void AppShell::syncSignOutLayer() {
    const bool signingOut = container_ && container_->read(authSignOutInProgressProvider);
    if (!signingOut) {
        removeLayer(signOutLayer_);
        return;
    }
    if (signOutLayer_ || !canCoverWindow()) {
        return;
    }
    QWidget* host = window();
    // Taken before the layer exists, otherwise the picture would contain the layer itself.
    const QImage beneath = host->grab().toImage();
    signOutLayer_ = new ModalLayer(host, new SignOutOverlay(beneath), QStringLiteral("sign-out-overlay"),
                                   QStringLiteral("Sign-out overlay"), kOverlayFadeInMs);
    // The layer keeps presses from the pages, but a key press reaches the shortcut filter at the
    // window before any widget sees it.
    new ShortcutSuspension(container_, signOutLayer_);
}

// Needs a container, which both callers test beforehand. Without a session the user id passed on
// is none.
bool AppShell::lockDue() const {
    // Fails closed: while a signed-in user's lock is not decided, or its record cannot be read, the
    // window stays covered.
    const std::optional<std::string> userId =
        session_ ? std::optional<std::string>(session_->user.id) : std::nullopt;
    return securityCoverDue(container_->read(securityControllerProvider), userId);
}

void AppShell::showEvent(QShowEvent* event) {
    RouterShell::showEvent(event);
    // Shown comes before the first paint; the check queued after placement can run after a frame
    // that a pending repaint of the window already drew with the pages uncovered.
    if (container_ && !lockLayer_ && lockDue()) {
        // Called only when a cover is due, so that merely showing the shell does not go on to
        // offer the reminder or the tour.
        syncLockLayer();
    }
}

// Puts the lock cover up or takes it down to match lockDue(). It is called on security and session
// changes, once after construction and when the shell is shown, and leaves a cover that is already
// up untouched.
void AppShell::syncLockLayer() {
    if (!container_) {
        return;
    }
    if (!lockDue()) {
        // The layer goes first: maybeShowShortcutsOnboarding returns early for as long as
        // lockLayer_ is set.
        removeLayer(lockLayer_);
        maybeShowSecurityReminder();
        maybeShowShortcutsOnboarding();
        return;
    }
    // If the window cannot be covered yet the lock stays due, and the queued check or showEvent
    // brings the cover up later.
    if (lockLayer_ || !canCoverWindow()) {
        return;
    }
    QWidget* host = window();
    // A host that is not visible has no drawn content to show blurred, so the cover gets a null
    // image.
    const QImage beneath = host->isVisible() ? host->grab().toImage() : QImage();
    lockLayer_ = new ModalLayer(host, container_->read(appLockPortProvider)->createLockOverlay(beneath),
                                QStringLiteral("security-lock-overlay"),
                                QStringLiteral("Security lock overlay"), kLockFadeInMs);
    // As with sign-out, the layer alone would not keep key presses from the shortcuts.
    new ShortcutSuspension(container_, lockLayer_);
    new LockedWindowsCover(lockLayer_);
}

// Offers the reminder at most once in the life of this shell, since nothing here sets
// reminderOffered_ back.
void AppShell::maybeShowSecurityReminder() {
    if (reminderOffered_ || !session_ || !canCoverWindow()) {
        return;
    }
    const AsyncValue<SecuritySnapshot> value = container_->read(securityControllerProvider);
    const SecuritySnapshot* held = value.valueOrNull();
    // The snapshot must belong to the present user: just after a change of user the controller may
    // still hold the previous one's. A locked snapshot waits for the unlock, which leads here
    // again.
    if (!held || held->userId != session_->user.id || held->isLocked ||
        !held->needsSecurityReminder(DateTime::now(*container_->read(securityClockProvider)))) {
        return;
    }
    reminderOffered_ = true;
    // After the frame in which the unlocked application shows.
    QTimer::singleShot(0, this, [this] {
        // Visibility, lock and session are tested again, as each may have changed since this was
        // queued.
        if (!isVisible() || lockLayer_ || !session_) {
            return;
        }
        QPointer<AppShell> guard(this);
        // The container and the guard are passed as parameters because a coroutine keeps its
        // parameters in its own frame. Captures would live in the temporary lambda, which is gone
        // after this statement while the coroutine is still waiting.
        startGuarded(
            this,
            [](ProviderContainer* container, QPointer<AppShell> shell) -> QCoro::Task<> {
                // Marked before the dialog opens, so the reminder counts as shown however the
                // dialog ends. If marking throws, the dialog does not open.
                auto marking = container->notifier(securityControllerProvider)->markReminderShown();
                co_await std::move(marking);
                // The shell can be destroyed during either wait, so the guard is tested after
                // both.
                if (!shell) {
                    co_return;
                }
                auto asking = showSecurityReminderDialog(container, shell->window());
                const SecurityReminderDecision decision = co_await std::move(asking);
                if (shell && decision.openSecurityCenter) {
                    shell->navigate(QStringLiteral("/security"));
                }
            }(container_, guard),
            {}, {}, "security.reminder");
    });
}

// Applies everything that depends on width: layout, spacing and the visible form of navigation. It
// runs at the end of construction and on each resize.
void AppShell::applyLayout() {
    const int windowWidth = window()->width();
    // The shell's own width picks the layout, while the width of the whole window sets the scale.
    layout_ = shellLayoutFor(width());
    const double s = shellScale(windowWidth);
    // Rounds to the nearest whole pixel: a scale of 0.9 turns 16 into 14 (from 14.4) and 12 into
    // 11 (from 10.8).
    const auto px = [s](double v) { return int(std::round(v * s)); };
    const int inset = layout_ == ShellLayout::wide      ? px(16)
                      : layout_ == ShellLayout::compact ? px(12)
                                                        : px(8);
    frame_->setContentsMargins(inset, inset, inset, inset);
    frame_->setSpacing(px(16));
    column_->setSpacing(inset);
    // One form of navigation per layout: the sidebar when wide, the strip when compact, and
    // neither on mobile, where the drawer opens from the top bar.
    sidebar_->setVisible(layout_ == ShellLayout::wide);
    strip_->setVisible(layout_ == ShellLayout::compact);
    sidebar_->setWindowWidth(windowWidth);
    strip_->setWindowWidth(windowWidth);
    topBar_->setWindowWidth(windowWidth);
    topBar_->setMobileLayout(layout_ == ShellLayout::mobile);
    if (layout_ != ShellLayout::mobile && drawer_) {
        drawer_->close();
    }
}

void AppShell::resizeEvent(QResizeEvent* event) {
    RouterShell::resizeEvent(event);
    applyLayout();
}

// Installed on the application, so it sees events for objects of all kinds and windows. The widget
// test must come before the cast, and the window test leaves out presses in other top-level
// windows. The press is not consumed here; the base class decides the result.
bool AppShell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && container_ &&
        static_cast<QWidget*>(watched)->window() == window()) {
        container_->read(appLockPortProvider)->markInteraction();
    }
    return RouterShell::eventFilter(watched, event);
}

void AppShell::changeEvent(QEvent* event) {
    RouterShell::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The entries carry their labels in the language of the screens.
        sessionChanged();
    }
}

void AppShell::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(NelvoTheme::current().tokens.background));
}

namespace {

// Its constructor hands the page registry a factory, so whoever creates the shell needs no mention
// of AppShell.
struct ShellRegistration {
    ShellRegistration() {
        PageRegistry::instance().setShell([](ProviderContainer* container, Router& router) -> RouterShell* {
            // Created without a parent, so the shell is its own window until the receiver places
            // it. This is the state canCoverWindow looks for.
            return new AppShell(container, router);
        });
    }
};
// Constructing this object is the registration, which happens during static initialisation, so it
// must stay at namespace scope even though nothing refers to it.
const ShellRegistration kShellRegistration;

}  // namespace

}  // namespace nelvo
