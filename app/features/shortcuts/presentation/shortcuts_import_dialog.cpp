/*
 * Lets the user paste exported shortcut JSON and passes it to the preferences controller. The text
 * is not checked here: the controller's import either completes, which accepts the dialog, or
 * throws, which returns the dialog to an editable state with the pasted text still in place.
 */
#include "features/shortcuts/presentation/shortcuts_import_dialog.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace nelvo {

ShortcutsImportDialog::ShortcutsImportDialog(ProviderContainer* container, QWidget* parent)
    : QDialog(parent), container_(container) {
    setObjectName(QStringLiteral("shortcutsImportDialog"));
    const AppLocalizations& texts = localizationsOf(parent);
    setWindowTitle(texts.shortcutsShortcutsmodalImportShortcutsJson());
    setMinimumWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    column->addWidget(NelvoText::label(texts.shortcutsShortcutsmodalImportShortcutsJson(),
                                       NelvoTextStyle::titleLarge, this));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("shortcutsImportText"));
    text_->setPlaceholderText(texts.shortcutsShortcutsmodalPasteExportedShortcutJsonHere());
    // Room for 18 lines in the field's own font plus 12 pixels; with a line spacing of 16 that is
    // 18 * 16 + 12 = 300.
    text_->setMinimumHeight(QFontMetrics(text_->font()).lineSpacing() * 18 + 12);
    column->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel =
        new NelvoButton(texts.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, this);
    cancel->setObjectName(QStringLiteral("shortcutsImportCancel"));
    cancel->setOnPressed([this] { reject(); });
    buttons->addWidget(cancel);
    import_ = new NelvoButton(texts.shortcutsShortcutsmodalImport(), NelvoButtonVariant::primary,
                              NelvoButtonSize::sm, this);
    import_->setObjectName(QStringLiteral("shortcutsImportConfirm"));
    import_->setOnPressed([this] { importText(); });
    buttons->addWidget(import_);
    column->addLayout(buttons);
}

// The button is set to loading before the task starts, so that a result arriving at once is not
// overwritten by it. Success closes the dialog and leaves the loading state alone; failure has to
// clear it, or the user could not try again, and then logs the error without showing a message
// here.
void ShortcutsImportDialog::importText() {
    auto controller = container_->notifier(shortcutsPreferencesControllerProvider);
    import_->setLoading(true);
    startGuarded(
        this, controller->importJson(text_->toPlainText()), [this] { accept(); },
        [this](std::exception_ptr error) {
            import_->setLoading(false);
            detail::logDetachedTaskFailure("shortcuts.import", error);
        },
        "shortcuts.import");
}

}  // namespace nelvo
