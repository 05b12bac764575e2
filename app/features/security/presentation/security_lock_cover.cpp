#include "features/security/presentation/security_lock_cover.h"

#include "core/async/start_guarded.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_panel.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QGridLayout>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("SecurityLockCover");
    return instance;
}

// The reset goes on to the sign-out even when the record cannot be cleared: the user asked to
// leave, and the next sign-in meets the same locked record rather than an open application.
QCoro::Task<void> resetAndSignOut(ProviderContainer* container) {
    try {
        auto clearing = container->notifier(securityControllerProvider)->clearLocalSecurityRecovery();
        co_await std::move(clearing);
    } catch (const std::exception& e) {
        logger().error("security.reset_failed", nullptr, e.what());
    }
    auto signingOut = container->notifier(authControllerProvider)->logout();
    co_await std::move(signingOut);
}

}  // namespace

SecurityLockCover::SecurityLockCover(ProviderContainer* container, QWidget* surface, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("securityLockCover"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    surface->setParent(this);
    grid->addWidget(surface, 0, 0);

    const AppLocalizations& texts = localizationsOf(this);
    auto* button = new NelvoButton(texts.securitySignOutAndReset(), NelvoButtonVariant::danger);
    button->setObjectName(QStringLiteral("securityResetButton"));
    button->setOnPressed([this] { reset(); });
    resetPanel_ =
        new SecurityPanel(texts.securityResetLocalSecurityTitle(), texts.securityLocalRecordUnreadable(),
                          shellIcon(QStringLiteral("lock")), button);
    resetPanel_->setMaximumWidth(520);
    grid->addWidget(resetPanel_, 0, 0, Qt::AlignCenter);
    if (container_) {
        container_->listen(securityControllerProvider, this, [this](const auto&) { refresh(); });
    }
    refresh();
}

void SecurityLockCover::refresh() {
    const bool unreadable =
        container_ && isSecurityRecordUnreadable(container_->read(securityControllerProvider).error());
    resetPanel_->setVisible(unreadable);
}

void SecurityLockCover::reset() {
    if (!container_ || resetting_) {
        return;
    }
    resetting_ = true;
    startGuarded(
        this, resetAndSignOut(container_), [this] { resetting_ = false; },
        [this](std::exception_ptr) { resetting_ = false; }, "security.reset");
}

}  // namespace nelvo
