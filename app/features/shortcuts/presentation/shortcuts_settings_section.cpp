/*
 * Builds a settings card with three switches tied to the shortcut preferences and two buttons that
 * open the manager and the introduction. A switch the user flips calls a setter of the preferences
 * controller; the state that results comes back through the listener, which sets the boxes with
 * their signals blocked so that the round ends there. The listener also hides the card whenever
 * there is no loaded data to show.
 */
#include "features/shortcuts/presentation/shortcuts_settings_section.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shortcuts/presentation/shortcuts_modal.h"
#include "features/shortcuts/presentation/shortcuts_onboarding_dialog.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace nelvo {

ShortcutsSettingsSection::ShortcutsSettingsSection(ProviderContainer* container, QWidget* parent)
    : QFrame(parent), container_(container) {
    setObjectName(QStringLiteral("shortcutsSettingsSection"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The selector names this one frame and depends on the object name set above. A plain QFrame
    // rule would also draw the border around the labels inside, as QLabel is a QFrame.
    setStyleSheet(QStringLiteral("QFrame#shortcutsSettingsSection { background: %1; border: 1px solid %2; "
                                 "border-radius: 16px; }")
                      .arg(cssColor(tokens.surface), cssColor(tokens.border)));
    const AppLocalizations& texts = localizationsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    column->addWidget(NelvoText::label(texts.shortcutsTitle(), NelvoTextStyle::titleLarge, this));
    column->addSpacing(8);
    auto prefs = container_->notifier(shortcutsPreferencesControllerProvider);
    // Captures by reference and is therefore for use inside the constructor only; the slot it
    // connects outlives the constructor and so holds its own copy of `change`.
    auto makeSwitch = [&](const QString& label, const char* name,
                          std::function<QCoro::Task<void>(bool)> change) {
        auto* box = new QCheckBox(label, this);
        box->setObjectName(QString::fromLatin1(name));
        connect(box, &QCheckBox::toggled, this, [this, change](bool on) {
            startGuarded(this, change(on), {}, {}, "shortcuts.settings_switch");
        });
        column->addWidget(box);
        return box;
    };
    hints_ = makeSwitch(texts.shortcutsShowHints(), "settingsShowHints",
                        [prefs](bool on) { return prefs->setShowShortcutHints(on); });
    bar_ = makeSwitch(texts.shortcutsShowBar(), "settingsShowBar",
                      [prefs](bool on) { return prefs->setShowShortcutsBar(on); });
    floating_ = makeSwitch(texts.shortcutsShowFloating(), "settingsShowFloating",
                           [prefs](bool on) { return prefs->setShowFloatingHelpButton(on); });
    column->addSpacing(4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* manage = NelvoButton::primary(
        texts.shortcutsManage(), nelvoIcon(NelvoIconName::key),
        [this] { showShortcutsManagerDialog(container_, window()); }, false, this);
    manage->setObjectName(QStringLiteral("settingsManageShortcuts"));
    buttons->addWidget(manage);
    auto* replay = new NelvoButton(texts.shortcutsReplayTutorial(), NelvoButtonVariant::secondary,
                                   NelvoButtonSize::md, this);
    replay->setObjectName(QStringLiteral("settingsReplayTutorial"));
    replay->setIcon(nelvoIcon(NelvoIconName::refresh));
    // window() is looked up on each press, not when the card is built, so the dialog opens in the
    // window the card is in by then.
    replay->setOnPressed([this] { showShortcutsOnboardingDialog(container_, window()); });
    buttons->addWidget(replay);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Set up last because the callback uses all three boxes, which must exist before it can run.
    container_->listen(
        shortcutsPreferencesControllerProvider, this,
        [this](const AsyncValue<UserShortcutsPreferences>& value) {
            // False both while the preferences load and after a failure, so the card is hidden in
            // either case.
            const bool ready = value.isData();
            // Without a parent a shown frame would become a window of its own.
            if (parentWidget() != nullptr || !ready) {
                // Hiding goes ahead with or without a parent; it is showing that has to wait for
                // one.
                setVisible(ready);
            }
            // The value must not be asked for below unless there is one.
            if (!ready) {
                return;
            }
            const UserShortcutsPreferences& p = value.requireValue();
            // setChecked emits toggled when the value differs. If the bar box were on and the
            // loaded value off, the slot would save the value just read, which would publish
            // again. The blockers lift when the callback returns.
            const QSignalBlocker a(hints_), b(bar_), c(floating_);
            hints_->setChecked(p.showShortcutHints);
            bar_->setChecked(p.showShortcutsBar);
            floating_->setChecked(p.showFloatingHelpButton);
        },
        true);
}

}  // namespace nelvo
