/*
 * Builds the settings page with the two switches for what follows a completed sale, and registers
 * it so that it can be created by name. A toggle passes through the printing settings notifier as
 * a save; the stored values come back through a listener, which sets the switches. The page keeps
 * no copy of the settings itself, so what the switches show follows the provider.
 */
#include "features/printing/presentation/checkout_settings_page.h"

#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "features/printing/presentation/printing_settings_controller.h"
#include "features/printing/presentation/printing_settings_widgets.h"
#include "features/security/security.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QFrame>
#include <QVBoxLayout>

namespace nelvo {

CheckoutSettingsPage::CheckoutSettingsPage(ProviderContainer& container, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("checkoutSettingsPage"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    QVBoxLayout* column = nullptr;
    QWidget* body = settingsPageScaffold(this, texts.checkoutSettingsTitle(), &column);
    // The toggle handlers keep this pointer, so the container has to outlive the page.
    ProviderContainer* c = &container;
    const auto save = [this](QCoro::Task<void> change) {
        saveSettingShowingFailure(this, std::move(change));
    };

    column->addWidget(
        settingsIntroBanner(texts.checkoutSettingsIntro(), shellIcon(QStringLiteral("point_of_sale")), body));
    auto* switches = new QWidget(body);
    auto* lines = new QVBoxLayout(switches);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    successDialog_ = new SettingSwitch(texts.printingSettingsShowSuccessDialogTitle(),
                                       texts.printingSettingsShowSuccessDialogSubtitle(), switches);
    successDialog_->box()->setObjectName(QStringLiteral("showSuccessDialogSwitch"));
    successDialog_->setOnToggled([c, save](bool on) {
        save(c->notifier(printingSettingsProvider)->setShowCheckoutSuccessDialog(on));
    });
    lines->addWidget(successDialog_);
    lines->addWidget(settingsDivider(switches));
    returnToPos_ = new SettingSwitch(texts.printingSettingsReturnToPosTitle(),
                                     texts.printingSettingsReturnToPosSubtitle(), switches);
    returnToPos_->box()->setObjectName(QStringLiteral("returnToPosSwitch"));
    returnToPos_->setOnToggled(
        [c, save](bool on) { save(c->notifier(printingSettingsProvider)->setReturnToPosAfterCheckout(on)); });
    lines->addWidget(returnToPos_);
    column->addWidget(new SecurityPanel(texts.checkoutSettingsTitle(), {},
                                        shellIcon(QStringLiteral("point_of_sale")), switches));
    column->addStretch(1);

    // Registered last because showSettings() dereferences both switches, which must exist by the
    // time the listener can run.
    container.listen(
        printingSettingsValueProvider, this,
        [this](const PrintingSettings& settings) { showSettings(settings); }, true);
}

void CheckoutSettingsPage::showSettings(const PrintingSettings& settings) {
    successDialog_->setChecked(settings.showCheckoutSuccessDialog);
    returnToPos_->setChecked(settings.returnToPosAfterCheckout);
}

namespace {

// A constant at namespace scope, so registration happens during static initialisation and no other
// code has to mention the page. The routine gives back a widget in both cases: without a container
// it is an empty QWidget, as the page's constructor needs a reference to a real one. The page gets
// no parent here, so it looks up its texts from itself.
const PageRegistration kCheckoutSettingsPage{"CheckoutSettingsPage",
                                             [](const PageContext& context) -> QWidget* {
                                                 if (!context.container) {
                                                     return new QWidget;
                                                 }
                                                 return new CheckoutSettingsPage(*context.container);
                                             }};

}  // namespace

}  // namespace nelvo
