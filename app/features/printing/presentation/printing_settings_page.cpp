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
#include "features/security/presentation/security_panel.h"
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
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    QVBoxLayout* column = nullptr;
    QWidget* body = settingsPageScaffold(this, texts.printingSettingsTitle(), &column);
    const auto save = [this](QCoro::Task<void> change) {
        saveSettingShowingFailure(this, std::move(change));
    };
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
    autoPrint_->setOnToggled([c, save](bool on) {
        save(c->notifier(printingSettingsProvider)->setAutoPrintReceiptAfterCheckout(on));
    });
    autoLines->addWidget(autoPrint_);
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
    format_->setOnChosen([c, save](int index) {
        save(c->notifier(printingSettingsProvider)
                 ->setAutoPrintFormat(index == 1 ? SalePrintFormat::a4 : SalePrintFormat::thermal));
    });
    formatLines->addWidget(format_);
    autoLines->addWidget(formatArea_);
    column->addWidget(new SecurityPanel(texts.printingSettingsAutoPrintSection(), {},
                                        shellIcon(QStringLiteral("receipt_long")), autoContent));

    auto* prefixEntry = new QPushButton(body);
    prefixEntry->setObjectName(QStringLiteral("referencePrefixEntry"));
    prefixEntry->setFlat(true);
    prefixEntry->setStyleSheet(
        QStringLiteral("#referencePrefixEntry{background:transparent;border:none;border-radius:10px;}"
                       "#referencePrefixEntry:hover{background:palette(alternate-base);}"));
    prefixEntry->setCursor(Qt::PointingHandCursor);
    auto* entryRow = new QHBoxLayout(prefixEntry);
    entryRow->setContentsMargins(4, 8, 4, 8);
    auto* entryTexts = new QVBoxLayout;
    entryTexts->setSpacing(2);
    auto* entryTitle =
        NelvoText::label(texts.settingsReferencePrefixAndFormat(), NelvoTextStyle::titleSmall, prefixEntry);
    auto* entryLine = NelvoText::label(texts.settingsCustomizeDocumentReferencePrefixesEGInvMai(),
                                       NelvoTextStyle::bodySmall, prefixEntry);
    NelvoText::setTone(entryLine, NelvoTextTone::secondary);
    entryLine->setWordWrap(true);
    for (QLabel* label : {entryTitle, entryLine}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        keepStartAligned(label);
        entryTexts->addWidget(label);
    }
    entryRow->addLayout(entryTexts, 1);
    auto* arrow = new QLabel(prefixEntry);
    // The icons are drawn black: tinted, the chevron reads on the dark theme too, and it points
    // the way the text reads.
    arrow->setPixmap(
        tintedIcon(nelvoIcon(prefixEntry->layoutDirection() == Qt::RightToLeft ? NelvoIconName::chevronLeft
                                                                               : NelvoIconName::chevronRight),
                   QColor::fromRgba(NelvoTheme::current().tokens.textSecondary), QSize(20, 20))
            .pixmap(20, 20));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    entryRow->addWidget(arrow);
    prefixEntry->setMinimumHeight(entryRow->sizeHint().height());
    connect(prefixEntry, &QPushButton::clicked, this, [router] {
        if (router) {
            router->push(QStringLiteral("/settings/document-types"));
        }
    });
    column->addWidget(new SecurityPanel(texts.printingSettingsCustomizationSection(), {},
                                        shellIcon(QStringLiteral("description")), prefixEntry));
    column->addStretch(1);

    container.listen(
        printingSettingsValueProvider, this,
        [this](const PrintingSettings& settings) { showSettings(settings); }, true);
}

void PrintingSettingsPage::showSettings(const PrintingSettings& settings) {
    section_->showSettings(settings);
    autoPrint_->setChecked(settings.autoPrintReceiptAfterCheckout);
    formatArea_->setVisible(settings.autoPrintReceiptAfterCheckout);
    format_->setSelected(settings.autoPrintFormat == SalePrintFormat::a4 ? 1 : 0);
}

namespace {

const PageRegistration kPrintingSettingsPage{
    "PrintingSettingsPage", [](const PageContext& context) -> QWidget* {
        if (!context.container) {
            return new QWidget;
        }
        return new PrintingSettingsPage(*context.container, &context.router);
    }};

}  // namespace

}  // namespace nelvo
