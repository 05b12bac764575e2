/*
 * Shows a short list of actions with the keys they have at that moment, above two buttons that
 * both end in finish(). That method saves the tutorial flag through the preferences controller and
 * hands startGuarded the closing of the dialog as a callback, so the dialog is still up while the
 * save runs. The manager, when asked for, opens after that closing, in the same parent window.
 */
#include "features/shortcuts/presentation/shortcuts_onboarding_dialog.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/shortcuts/domain/shortcut_catalog.h"
#include "features/shortcuts/presentation/shortcut_badge.h"
#include "features/shortcuts/presentation/shortcut_suspension.h"
#include "features/shortcuts/presentation/shortcuts_modal.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace nelvo {

ShortcutsOnboardingDialog::ShortcutsOnboardingDialog(ProviderContainer* container, QWidget* parent)
    : QDialog(parent), container_(container) {
    setObjectName(QStringLiteral("shortcutsOnboardingDialog"));
    const AppLocalizations& texts = localizationsOf(parent);
    const std::string language = texts.localeName.toStdString();
    // The whole locale name is compared, so exactly "ar" mirrors the layout and every other value
    // runs left to right.
    setLayoutDirection(language == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
    setWindowTitle(texts.shortcutsShortcutsmodalKeyboardShortcutsAreReady());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    column->addWidget(NelvoText::label(texts.shortcutsShortcutsmodalKeyboardShortcutsAreReady(),
                                       NelvoTextStyle::titleLarge, this));
    QLabel* intro =
        NelvoText::label(texts.shortcutsShortcutsmodalUseTheseDefaultsToMoveFasterThenCustomizeThem(),
                         NelvoTextStyle::bodyMedium, this);
    intro->setWordWrap(true);
    intro->setFixedWidth(520);
    column->addWidget(intro);
    column->addSpacing(6);
    // A snapshot: the badges do not follow a rebinding made while the dialog is open, and if the
    // preferences have not loaded yet they show the default keys.
    const UserShortcutsPreferences prefs =
        container_->notifier(shortcutsPreferencesControllerProvider)->current();
    // Each featured id must exist in the catalogue, since definitionFor throws on an unknown
    // action and the dialog would then not be built.
    for (const char* id : kFeaturedActions) {
        const ShortcutActionDefinition& action = ShortcutCatalog::definitionFor(id);
        auto* row = new QHBoxLayout;
        row->addWidget(NelvoText::label(action.title(language), NelvoTextStyle::titleSmall, this), 1);
        row->addWidget(new ShortcutBadge(action.bindings(prefs), 1, texts.shortcutsShortcutbadgeOr(), this));
        column->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    close_ = new NelvoButton(texts.commonClose(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, this);
    close_->setObjectName(QStringLiteral("onboardingClose"));
    close_->setOnPressed([this] { finish(false); });
    buttons->addWidget(close_);
    manage_ =
        new NelvoButton(texts.shortcutsManage(), NelvoButtonVariant::primary, NelvoButtonSize::sm, this);
    manage_->setObjectName(QStringLiteral("onboardingManage"));
    manage_->setOnPressed([this] { finish(true); });
    buttons->addWidget(manage_);
    column->addLayout(buttons);
}

void ShortcutsOnboardingDialog::finish(bool openManager) {
    auto controller = container_->notifier(shortcutsPreferencesControllerProvider);
    // The save is asynchronous and the parent may be destroyed before it ends; the QPointer is
    // then null and no manager is opened.
    QPointer<QWidget> owner = parentWidget();
    // Copied so that the callback can open the manager after accept() without reading a member of
    // a dialog that is closing.
    ProviderContainer* container = container_;
    startGuarded(
        this, controller->markTutorialCompleted(),
        [this, openManager, owner, container] {
            accept();
            if (openManager && owner) {
                showShortcutsManagerDialog(container, owner);
            }
        },
        {}, "shortcuts.onboarding");
}

ShortcutsOnboardingDialog* showShortcutsOnboardingDialog(ProviderContainer* container, QWidget* parent) {
    auto* dialog = new ShortcutsOnboardingDialog(container, parent);
    // Inside the window it covers, so no shortcut of the screen beneath may fire; Escape then
    // reaches the dialog and closes it.
    new ShortcutSuspension(container, dialog);
    // The suspension is created before this call, so the dialog never shows while the shortcuts
    // beneath it can still fire.
    return showInWindow(parent, dialog);
}

}  // namespace nelvo
