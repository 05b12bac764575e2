/*
 * Builds the printing settings page and keeps its controls in step with the stored preferences.
 * Data runs in a circle: a control calls a setter of the settings controller, the setter changes
 * the state, and the listener at the end of the constructor passes the new value to showSettings,
 * which updates the controls. A failed write takes the same way back, so the controls need no undo
 * code of their own. The reference prefix row stands outside this circle and only navigates.
 */
#include "features/printing/presentation/printing_settings_page.h"

#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/printing/presentation/printing_settings_controller.h"
#include "features/printing/presentation/printing_settings_widgets.h"
#include "features/printing/presentation/receipt_printer_section.h"
#include "features/security/security.h"
#include "features/settings/settings.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

PrintingSettingsPage::PrintingSettingsPage(ProviderContainer& container, Router* router, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("printingSettingsPage"));
    // The parent, when there is one, decides which texts are used; a page made without a parent is
    // looked up by itself.
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    QVBoxLayout* column = nullptr;
    // The call gives back two things: body, the parent for the widgets made here, and column, the
    // layout they are added to.
    QWidget* body = settingsPageScaffold(this, texts.printingSettingsTitle(), &column);
    const auto save = [this](QCoro::Task<void> change) {
        saveSettingShowingFailure(this, std::move(change));
    };
    // The handlers run long after the constructor has returned, so they carry this pointer by
    // value. The container must outlive the page.
    ProviderContainer* c = &container;

    column->addWidget(
        settingsIntroBanner(texts.printingSettingsIntro(), shellIcon(QStringLiteral("print")), body));

    section_ = new ReceiptPrinterSection(container, save, body);
    column->addWidget(new SecurityPanel(texts.printingSettingsReceiptPrinterSection(), {},
                                        shellIcon(QStringLiteral("print")), section_));

    auto* autoContent = new QWidget(body);
    auto* autoLines = new QVBoxLayout(autoContent);
    autoLines->setContentsMargins(0, 0, 0, 0);
    autoLines->setSpacing(10);
    autoPrint_ = new SettingSwitch(texts.printingSettingsAutoPrintTitle(),
                                   texts.printingSettingsAutoPrintSubtitle(), autoContent);
    autoPrint_->box()->setObjectName(QStringLiteral("autoPrintSwitch"));
    // A QCoro task starts running when it is created, so the setter has already changed the state,
    // and on failure put it back, by the time save receives the task. What is left for save is to
    // report the outcome.
    autoPrint_->setOnToggled([c, save](bool on) {
        save(c->notifier(printingSettingsProvider)->setAutoPrintReceiptAfterCheckout(on));
    });
    autoLines->addWidget(autoPrint_);
    // The divider, the label and the choice share this one parent, so a single setVisible in
    // showSettings hides or shows them together.
    formatArea_ = new QWidget(autoContent);
    formatArea_->setObjectName(QStringLiteral("autoPrintFormatArea"));
    auto* formatLines = new QVBoxLayout(formatArea_);
    formatLines->setContentsMargins(0, 0, 0, 0);
    formatLines->setSpacing(8);
    formatLines->addWidget(settingsDivider(formatArea_));
    auto* formatLabel = NelvoText::label(texts.printingSettingsAutoPrintFormatLabel(),
                                         NelvoTextStyle::labelLarge, formatArea_);
    keepStartAligned(formatLabel);
    formatLines->addWidget(formatLabel);
    format_ = new SegmentedChoice({{texts.printingSettingsFormatThermal(), shellIcon(QStringLiteral("print")),
                                    QStringLiteral("formatThermal")},
                                   {texts.printingSettingsFormatA4(),
                                    shellIcon(QStringLiteral("description")), QStringLiteral("formatA4")}},
                                  formatArea_);
    // The index is the position in the list above: 0 is thermal, 1 is A4. showSettings uses the
    // same mapping in reverse, so a new or moved segment has to change both places.
    format_->setOnChosen([c, save](int index) {
        save(c->notifier(printingSettingsProvider)
                 ->setAutoPrintFormat(index == 1 ? SalePrintFormat::a4 : SalePrintFormat::thermal));
    });
    formatLines->addWidget(format_);
    autoLines->addWidget(formatArea_);
    column->addWidget(new SecurityPanel(texts.printingSettingsAutoPrintSection(), {},
                                        shellIcon(QStringLiteral("receipt_long")), autoContent));

    auto* prefixEntry = new SettingsLinkRow(shellIcon(QStringLiteral("description")),
                                            texts.settingsReferencePrefixAndFormat(),
                                            texts.settingsCustomizeDocumentReferencePrefixesEGInvMai(), body);
    prefixEntry->setObjectName(QStringLiteral("referencePrefixEntry"));
    prefixEntry->setOnPressed([router] {
        if (router) {
            router->push(QStringLiteral("/settings/document-types"));
        }
    });
    column->addWidget(new SecurityPanel(texts.printingSettingsCustomizationSection(), {},
                                        shellIcon(QStringLiteral("description")), prefixEntry));
    column->addStretch(1);

    // Has to come after the controls are built: showSettings uses section_, autoPrint_,
    // formatArea_ and format_ without checking them, and they are null until then.
    container.listen(
        printingSettingsValueProvider, this,
        [this](const PrintingSettings& settings) { showSettings(settings); }, true);
}

// Setting the switch and the segments here starts no new write, because both block their signals
// while a value is shown.
void PrintingSettingsPage::showSettings(const PrintingSettings& settings) {
    section_->showSettings(settings);
    autoPrint_->setChecked(settings.autoPrintReceiptAfterCheckout);
    // Hiding the area leaves the stored format alone: with A4 chosen, switching automatic printing
    // off and on again shows A4 still selected.
    formatArea_->setVisible(settings.autoPrintReceiptAfterCheckout);
    format_->setSelected(settings.autoPrintFormat == SalePrintFormat::a4 ? 1 : 0);
}

namespace {

const PageRegistration kPrintingSettingsPage{
    "PrintingSettingsPage", [](const PageContext& context) -> QWidget* {
        // The page's constructor needs a container reference, so without a container an empty
        // widget stands in for the page.
        if (!context.container) {
            return new QWidget;
        }
        return new PrintingSettingsPage(*context.container, &context.router);
    }};

}  // namespace

}  // namespace nelvo
