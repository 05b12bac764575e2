/*
 * Lets the user pick the receipt printer and paper width and try them with a test page. What is on
 * display comes from two sources: the settings last given to showSettings, and the printer names
 * last read by refreshPrinters. Both end in showChoices, which rebuilds the drop-down from the two
 * together. A choice made here goes the other way, through the settings notifier into the save
 * callback, and reaches the section's own copy of the settings only when showSettings is called
 * again.
 */
#include "features/printing/presentation/receipt_printer_section.h"

#include "core/errors/nelvo_error_text.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/printing/presentation/printing_settings_controller.h"
#include "features/printing/presentation/printing_settings_widgets.h"
#include "features/printing/presentation/receipt_printer_choices.h"
#include "features/printing/services/escpos_windows_printer.h"
#include "features/printing/services/raw_printer_port_provider.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

ReceiptPrinterSection::ReceiptPrinterSection(ProviderContainer& container,
                                             std::function<void(QCoro::Task<void>)> save, QWidget* parent)
    : QWidget(parent),
      container_(container),
      port_(container.read(rawPrinterPortProvider)),
      save_(std::move(save)) {
    setObjectName(QStringLiteral("receiptPrinterSection"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    printers_ = new NelvoDropdown(this);
    printers_->setObjectName(QStringLiteral("receiptPrinterDropdown"));
    printers_->setLabel(texts.printingSettingsReceiptPrinterSection());
    // An invalid value is stored as the empty name, which means automatic. The handler leaves
    // shown_ alone, so until showSettings brings the new name, a refresh selects the old one again
    // and a test page goes to it.
    printers_->setOnChanged([this](const QVariant& value) {
        const QString name = value.isValid() ? value.toString() : QString();
        save_(container_.notifier(printingSettingsProvider)->setReceiptPrinterName(name));
    });
    row->addWidget(printers_, 1);
    refresh_ = new QToolButton(this);
    refresh_->setObjectName(QStringLiteral("refreshPrintersButton"));
    refresh_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::refresh),
                                 QColor::fromRgba(NelvoTheme::current().tokens.textPrimary), QSize(18, 18)));
    refresh_->setToolTip(texts.printingSettingsRefreshPrinters());
    refresh_->setAccessibleName(texts.printingSettingsRefreshPrinters());
    refresh_->setAutoRaise(true);
    connect(refresh_, &QToolButton::clicked, this, [this] { refreshPrinters(); });
    row->addWidget(refresh_, 0, Qt::AlignVCenter);
    lines->addLayout(row);

    help_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, this);
    help_->setObjectName(QStringLiteral("receiptPrinterHelp"));
    NelvoText::setTone(help_, NelvoTextTone::secondary);
    help_->setWordWrap(true);
    keepStartAligned(help_);
    lines->addWidget(help_);

    lines->addWidget(settingsDivider(this));

    auto* widthLabel =
        NelvoText::label(texts.printingSettingsPaperWidthLabel(), NelvoTextStyle::labelLarge, this);
    keepStartAligned(widthLabel);
    lines->addWidget(widthLabel);
    // The order of the two options is a contract: index 0 is 80 mm and index 1 is 58 mm, both in
    // the handler below and in showSettings. Reordering them means changing all three places.
    paperWidth_ =
        new SegmentedChoice({{texts.printingSettingsPaperWidth80(), {}, QStringLiteral("paperWidth80")},
                             {texts.printingSettingsPaperWidth58(), {}, QStringLiteral("paperWidth58")}},
                            this);
    paperWidth_->setOnChosen([this](int index) {
        const ReceiptPaperWidth width = index == 1 ? ReceiptPaperWidth::mm58 : ReceiptPaperWidth::mm80;
        save_(container_.notifier(printingSettingsProvider)->setReceiptPaperWidth(width));
    });
    lines->addWidget(paperWidth_);

    // Made without a parent; adding it to the layout, which is already installed on this widget,
    // gives it one and with it an owner.
    testPrint_ = new NelvoButton(texts.printingSettingsTestPrint(), NelvoButtonVariant::secondary);
    testPrint_->setObjectName(QStringLiteral("printTestPageButton"));
    testPrint_->setIcon(shellIcon(QStringLiteral("print")));
    testPrint_->setOnPressed([this] { printTestPage(); });
    testPrint_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lines->addWidget(testPrint_, 0, Qt::AlignLeading);

    // Has to come after the drop-down and the help line exist, because showChoices writes to both.
    // At this point shown_ still holds the default settings, so the first list is built for those
    // until showSettings is called.
    refreshPrinters();
}

// The settings are stored first because showChoices reads the printer name from shown_. The
// installed printers are not read again here, so new settings are shown against the list from the
// last refresh.
void ReceiptPrinterSection::showSettings(const PrintingSettings& settings) {
    shown_ = settings;
    showChoices();
    paperWidth_->setSelected(settings.receiptPaperWidth == ReceiptPaperWidth::mm58 ? 1 : 0);
}

// Both reads log a failure of the print system and return an empty result instead of throwing, so
// the constructor and the refresh button can call this without a handler. The drop-down then still
// offers automatic and, if one is configured, the configured printer, labelled as missing.
void ReceiptPrinterSection::refreshPrinters() {
    installed_ = EscPosWindowsPrinter::installedPrinters(port_);
    defaultPrinter_ = EscPosWindowsPrinter::systemDefaultPrinter(port_);
    showChoices();
}

void ReceiptPrinterSection::showChoices() {
    const AppLocalizations& texts =
        localizationsOf(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    QList<NelvoDropdownItem> items;
    for (const ReceiptPrinterChoice& choice :
         receiptPrinterChoices(texts, installed_, defaultPrinter_, shown_.receiptPrinterName)) {
        items.append({choice.value, choice.label, {}});
    }
    // Items go in before the value so that the value has an entry to select. There is one for
    // every name: the empty name matches the automatic entry, and a configured printer that is not
    // installed gets an entry of its own.
    printers_->setItems(items);
    printers_->setValue(shown_.receiptPrinterName);
    help_->setText(shown_.receiptPrinterName.isEmpty() ? texts.printingSettingsReceiptPrinterAutomaticHelp()
                                                       : texts.printingSettingsReceiptPrinterChosenHelp());
}

void ReceiptPrinterSection::printTestPage() {
    const AppLocalizations& texts =
        localizationsOf(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    // The test uses the same port as the printer lists, so it reaches the print system the names
    // came from. The printer object is built anew for each press and therefore takes the current
    // name and paper width.
    ReceiptPrinterEnvironment environment;
    environment.port = port_;
    const EscPosWindowsPrinter printer(shown_.receiptPrinterName, shown_.receiptPaperWidth, environment);
    try {
        const std::optional<QString> printedTo = printer.printTestPage();
        // A test that no printer took is an ordinary result without a name and is reported here as
        // well; only an exception leads to the toast below.
        SnackBar::show(this, testPrintMessage(texts, printedTo, shown_.receiptPrinterName));
    } catch (const std::exception& error) {
        // The print system itself cannot be used (its library does not load): a failure to say,
        // never one to let escape the button.
        NelvoLogger("ReceiptPrinterSection").error("print.test_page_failed", nullptr, errorText(error));
        // std::current_exception() refers to the caught error only while this handler runs, so the
        // text has to be made here.
        NelvoToast::error(this, NelvoErrorText::of(this, std::current_exception()));
    }
}

}  // namespace nelvo
