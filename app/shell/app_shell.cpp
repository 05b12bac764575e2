#include "shell/app_shell.h"

#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "features/account/presentation/account_menu_button.h"
#include "features/auth/presentation/auth_sign_out_in_progress.h"
#include "features/shortcuts/presentation/shortcut_key_event_filter.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "features/shortcuts/presentation/shortcuts_modal.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "shell/app_top_bar.h"
#include "shell/modal_layer.h"
#include "shell/sign_out_overlay.h"

#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The account menu button at the end of the top bar's action row, with the bar's three inputs.
QWidget* makeAccountButton(ProviderContainer* container, AppTopBar& topBar, Router& router) {
    if (container == nullptr) {
        return nullptr;
    }
    AccountMenuButton::Actions actions;
    actions.navigate = [&router](const QString& location) { router.go(location); };
    actions.openShortcuts = [bar = &topBar] { bar->openShortcutsManager(); };
    actions.toggleTheme = [bar = &topBar] { bar->toggleTheme(); };
    auto* button = new AccountMenuButton(container, std::move(actions), topBar.isCompact());
    QObject::connect(&topBar, &AppTopBar::compactChanged, button, &AccountMenuButton::setCompact);
    return button;
}

}  // namespace

AppShell::AppShell(ProviderContainer* container, Router& router, QWidget* parent)
    : RouterShell(parent), container_(container), router_(router) {
    setObjectName(QStringLiteral("appShell"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    topBar_ = new AppTopBar(container_, this);
    topBar_->setAccountButton(makeAccountButton(container_, *topBar_, router_));
    layout_->addWidget(topBar_);
    if (container_) {
        topBar_->setShortcutsManagerOpener([this] { showShortcutsManagerDialog(container_, window()); });
        // Key presses anywhere in the signed-in application go to the shortcut runtime while the
        // shell is shown; the top bar carries the application-wide actions.
        ShortcutKeyEventFilter::install(container_->notifier(shortcutsRuntimeControllerProvider), this);
        new ShortcutScope(
            container_,
            {.registrationId = "shell.topbar",
             .scopeId = "global",
             .priority = 10,
             .handlers = {{"help.open", [bar = topBar_] { bar->openShortcutsManager(); }}},
             .featuredActionIds = {"search.global", "help.open", "profile.open", "settings.open"}},
            topBar_);
        container_->listen(authSignOutInProgressProvider, this, [this](bool) { syncSignOutLayer(); });
        // After the shell is in its window: a sign-out already running gets its layer then.
        QTimer::singleShot(0, this, [this] { syncSignOutLayer(); });
    }
}

AppShell::~AppShell() {
    removeSignOutLayer();
}

void AppShell::setPage(QWidget* page, const RouteState& state) {
    if (page_) {
        layout_->removeWidget(page_);
        page_->deleteLater();
    }
    page_ = page;
    layout_->addWidget(page_, 1);
    if (container_ && !container_->isDisposed()) {
        container_->notifier(shortcutsRuntimeControllerProvider)->setCurrentRoute(state.location.path);
    }
}

void AppShell::syncSignOutLayer() {
    const bool signingOut = container_ && container_->read(authSignOutInProgressProvider);
    if (!signingOut) {
        removeSignOutLayer();
    } else if (!signOutLayer_) {
        showSignOutLayer();
    }
}

void AppShell::showSignOutLayer() {
    QWidget* host = window();
    if (host == this && !isVisible()) {
        // Not placed in a window yet; the check after placement shows it.
        return;
    }
    const QImage beneath = host->grab().toImage();
    auto* overlay = new SignOutOverlay(beneath);
    signOutLayer_ = new ModalLayer(host, overlay, QStringLiteral("sign-out-overlay"),
                                   QStringLiteral("Sign-out overlay"), kOverlayFadeInMs);
}

void AppShell::removeSignOutLayer() {
    // At once, without an exit animation.
    delete signOutLayer_.data();
    signOutLayer_ = nullptr;
}

namespace {

struct ShellRegistration {
    ShellRegistration() {
        PageRegistry::instance().setShell([](ProviderContainer* container, Router& router) -> RouterShell* {
            return new AppShell(container, router);
        });
    }
};
const ShellRegistration kShellRegistration;

}  // namespace

}  // namespace nelvo
