#include "features/shortcuts/presentation/shortcut_recorder_dialog.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/shortcuts/presentation/shortcut_badge.h"
#include "features/shortcuts/presentation/shortcut_recorder.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/shared_localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

RecordedBindingVerdict judgeRecordedBinding(const ShortcutActionDefinition& action,
                                            const ShortcutBinding& binding,
                                            const UserShortcutsPreferences& prefs,
                                            std::string_view languageCode) {
    RecordedBindingVerdict verdict;
    verdict.validation = ShortcutCatalog::validateBinding(binding);
    UserShortcutsPreferences trial = prefs;
    trial.overrides[action.id] = binding;
    const ShortcutConflicts conflicts = ShortcutCatalog::detectConflicts(trial);
    if (const auto it = conflicts.find(action.id); it != conflicts.end()) {
        for (const ShortcutConflict& conflict : it->second) {
            verdict.conflictTitles << ShortcutCatalog::definitionFor(conflict.actionId).title(languageCode);
        }
    }
    return verdict;
}

ShortcutRecorderDialog::ShortcutRecorderDialog(ProviderContainer* container,
                                               const ShortcutActionDefinition& action, QWidget* parent)
    : QDialog(parent),
      container_(container),
      action_(action),
      catalogue_(sharedLocalizationsOf(parent)),
      texts_(*catalogue_) {
    setObjectName(QStringLiteral("shortcutRecorderDialog"));
    setWindowTitle(texts_.shortcutsShortcutrecorderRecordShortcut());
    setMinimumWidth(460);
    setLayoutDirection(texts_.localeName == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    const std::string language = texts_.localeName.toStdString();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    column->addWidget(
        NelvoText::label(texts_.shortcutsShortcutrecorderRecordShortcut(), NelvoTextStyle::titleLarge, this));
    QLabel* title = NelvoText::label(action.title(language), NelvoTextStyle::titleSmall, this);
    title->setObjectName(QStringLiteral("recorderActionTitle"));
    column->addWidget(title);
    QLabel* description = NelvoText::label(action.description(language), NelvoTextStyle::bodySmall, this);
    description->setWordWrap(true);
    NelvoText::setTone(description, NelvoTextTone::secondary);
    column->addWidget(description);

    auto runtime = container_->notifier(shortcutsRuntimeControllerProvider);
    column->addWidget(new ShortcutRecorder(
        runtime, texts_.shortcutsShortcutrecorderPressAnyKeyCombination(),
        [this](ShortcutBinding binding) { record(binding); }, this));
    badgeRow_ = new QHBoxLayout;
    badgeRow_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(badgeRow_);
    message_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, this);
    message_->setObjectName(QStringLiteral("recorderValidationMessage"));
    NelvoText::setTone(message_, NelvoTextTone::danger);
    message_->setWordWrap(true);
    message_->hide();
    column->addWidget(message_);
    conflict_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, this);
    conflict_->setObjectName(QStringLiteral("recorderConflictMessage"));
    NelvoText::setTone(conflict_, NelvoTextTone::danger);
    conflict_->setWordWrap(true);
    conflict_->hide();
    column->addWidget(conflict_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel =
        new NelvoButton(texts_.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, this);
    cancel->setObjectName(QStringLiteral("recorderCancel"));
    cancel->setOnPressed([this] { reject(); });
    cancel->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(cancel);
    save_ = new NelvoButton(texts_.commonSave(), NelvoButtonVariant::primary, NelvoButtonSize::sm, this);
    save_->setObjectName(QStringLiteral("recorderSave"));
    save_->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(save_);
    column->addLayout(buttons);
}

ShortcutRecorderDialog* ShortcutRecorderDialog::open(ProviderContainer* container,
                                                     const ShortcutActionDefinition& action,
                                                     QWidget* parent) {
    return showInWindow(parent, new ShortcutRecorderDialog(container, action, parent));
}

void ShortcutRecorderDialog::record(const ShortcutBinding& binding) {
    recorded_ = binding;
    const std::string language = texts_.localeName.toStdString();
    const UserShortcutsPreferences prefs =
        container_->notifier(shortcutsPreferencesControllerProvider)->current();
    const RecordedBindingVerdict verdict = judgeRecordedBinding(action_, binding, prefs, language);

    delete badge_.data();
    badge_ = new ShortcutBadge({binding}, 1, texts_.shortcutsShortcutbadgeOr(), this);
    badgeRow_->addWidget(badge_);
    badgeRow_->addStretch(1);

    if (verdict.validation.message) {
        const QString& english = *verdict.validation.message;
        message_->setText(english == kModifierOnlyMessage
                              ? texts_.shortcutsShortcutrecorderModifierKeysCannotBeAssignedOnTheirOwn()
                          : english == kNeedsModifierMessage
                              ? texts_.shortcutsShortcutrecorderUseAtLeastOneModifierKeyOrChooseA()
                              : english);
        message_->show();
    } else {
        message_->hide();
    }
    if (verdict.overrides()) {
        const QString separator = language == "ar" ? QStringLiteral("، ") : QStringLiteral(", ");
        conflict_->setText(
            texts_.shortcutsShortcutrecorderThisBindingConflictsWith(verdict.conflictTitles.join(separator)));
        conflict_->show();
    } else {
        conflict_->hide();
    }
    save_->setText(verdict.overrides() ? texts_.shortcutsShortcutrecorderSaveAndOverride()
                                       : texts_.commonSave());
    if (verdict.canSave()) {
        save_->setOnPressed([this] { saveRecorded(); });
    } else {
        save_->setOnPressed({});
    }
}

void ShortcutRecorderDialog::saveRecorded() {
    if (!recorded_) {
        return;
    }
    const UserShortcutsPreferences prefs =
        container_->notifier(shortcutsPreferencesControllerProvider)->current();
    const bool allowOverride =
        judgeRecordedBinding(action_, *recorded_, prefs, texts_.localeName.toStdString()).overrides();
    auto controller = container_->notifier(shortcutsPreferencesControllerProvider);
    save_->setLoading(true);
    // A refused save keeps the dialog open; the reason goes to the log.
    startGuarded(
        this, controller->setBinding(action_.id, *recorded_, allowOverride), [this] { accept(); },
        [this](std::exception_ptr error) {
            save_->setLoading(false);
            detail::logDetachedTaskFailure("shortcuts.recorder_save", error);
        },
        "shortcuts.recorder_save");
}

}  // namespace nelvo
