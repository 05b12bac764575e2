/*
 * Shows a sheet where the user picks a barcode, a format and a number of copies for one product,
 * then sends them to the printing service. The choices live in chosenBarcode_ and format_, and
 * printing_ marks a running job; the dropdown handlers and printNow change these and then call
 * showState, which brings the controls in line. The copies stay in their field until printNow
 * reads them. Success closes the sheet, while failure leaves it open for another try.
 */
#include "features/printing/presentation/product_label_print_sheet.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/select_all_focus_node.h"
#include "design_system/display/field_start_alignment.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/printing/presentation/product_label_choices.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "services/printing_foundation_service_provider.h"

#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

namespace {

// The parent decides the language when there is one. The constructor, showState and printNow all
// ask through this function, so they agree on it.
const QObject* textScope(QWidget* sheet) {
    return sheet->parentWidget() ? static_cast<QObject*>(sheet->parentWidget()) : sheet;
}

}  // namespace

// options_ and chosenBarcode_ are worked out from product_, because the parameter has been moved
// from by then. product_ therefore has to stay declared before both.
ProductLabelPrintSheet::ProductLabelPrintSheet(ProviderContainer& container, PosProduct product,
                                               QWidget* parent)
    : NelvoSheet(QString(), Look{false, false, true, {}, 0}, parent),
      container_(container),
      product_(std::move(product)),
      options_(labelBarcodeOptions(product_)),
      chosenBarcode_(initialLabelBarcode(product_)) {
    setObjectName(QStringLiteral("productLabelPrintSheet"));
    const AppLocalizations& texts = localizationsOf(textScope(this));
    QVBoxLayout* lines = column();
    QWidget* body = lines->parentWidget();
    lines->setContentsMargins(24, 24, 24, 24);
    lines->setSpacing(14);

    auto* title = NelvoText::label(texts.printingProductlabelprintPrintBarcodeLabel(),
                                   NelvoTextStyle::titleLarge, body);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    keepStartAligned(title);
    lines->addWidget(title);
    auto* name = NelvoText::label(QString::fromStdString(product_.name), NelvoTextStyle::bodyMedium, body);
    name->setObjectName(QStringLiteral("labelProductName"));
    name->setWordWrap(true);
    keepStartAligned(name);
    lines->addWidget(name);

    barcodes_ = new NelvoDropdown(body);
    barcodes_->setObjectName(QStringLiteral("labelBarcodeField"));
    barcodes_->setLabel(texts.catalogImportBarcodeLabel());
    QList<NelvoDropdownItem> barcodeItems;
    for (const PosBarcode& option : options_) {
        // The value is the bare barcode text and the caption is for display only, so
        // chosenBarcode_ never contains the unit or the variant.
        barcodeItems.append({QString::fromStdString(option.barcode), labelBarcodeCaption(option), {}});
    }
    barcodes_->setItems(barcodeItems);
    barcodes_->setOnChanged([this](const QVariant& value) {
        chosenBarcode_ = value.toString().toStdString();
        showState();
    });
    lines->addWidget(barcodes_);

    formats_ = new NelvoDropdown(body);
    formats_->setObjectName(QStringLiteral("labelFormatField"));
    formats_->setLabel(texts.printingProductlabelprintFormat());
    // The values are the enum's integers, which the change handler casts back to
    // ProductPrintFormat.
    formats_->setItems(
        {{int(ProductPrintFormat::barcodeOnly), texts.printingProductlabelprintBarcodeOnly(), {}},
         {int(ProductPrintFormat::labelCompact), texts.printingProductlabelprintCompactLabel(), {}},
         {int(ProductPrintFormat::labelWide), texts.printingProductlabelprintWideLabel(), {}}});
    formats_->setOnChanged([this](const QVariant& value) {
        format_ = static_cast<ProductPrintFormat>(value.toInt());
        showState();
    });
    lines->addWidget(formats_);

    auto* copiesLabel =
        NelvoText::label(texts.printingProductlabelprintCopies(), NelvoTextStyle::labelLarge, body);
    keepStartAligned(copiesLabel);
    lines->addWidget(copiesLabel);
    copies_ = new QLineEdit(QStringLiteral("1"), body);
    copies_->setObjectName(QStringLiteral("labelCopiesField"));
    // Lets through digits and also an empty field, so the user can clear it while typing;
    // labelCopiesFromText turns whatever is left into a number when printing.
    copies_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), copies_));
    copies_->setInputMethodHints(Qt::ImhDigitsOnly);
    keepStartAligned(copies_);
    copies_->setAccessibleName(texts.printingProductlabelprintCopies());
    copiesLabel->setBuddy(copies_);
    new SelectAllFocusNode(copies_);
    lines->addWidget(copies_);

    // Made without a parent; adding it to the layout gives it one.
    print_ = new NelvoButton(texts.printingProductlabelprintPrintNow(), NelvoButtonVariant::primary);
    print_->setObjectName(QStringLiteral("labelPrintNowButton"));
    lines->addWidget(print_);
    lines->addStretch(1);
    // Needed once here: the dropdowns have no value and the button has no action until showState
    // sets them.
    showState();
}

// Has to run after each change of chosenBarcode_, format_ or printing_, since nothing else carries
// them to the dropdowns and the button.
void ProductLabelPrintSheet::showState() {
    const AppLocalizations& texts = localizationsOf(textScope(this));
    barcodes_->setValue(QString::fromStdString(chosenBarcode_));
    formats_->setValue(int(format_));
    print_->setText(printing_ ? texts.printingProductlabelprintPrinting()
                              : texts.printingProductlabelprintPrintNow());
    // The button is enabled only while it has an action.
    if (!printing_ && !chosenBarcode_.empty()) {
        print_->setOnPressed([this] { printNow(); });
    } else {
        print_->setOnPressed({});
    }
}

void ProductLabelPrintSheet::printNow() {
    // Repeats the button's own condition, so a call during a running job cannot start a second
    // one.
    if (printing_ || chosenBarcode_.empty()) {
        return;
    }
    // Set before the service is called: a QCoro task starts running when it is created, so the
    // button has to be off by then.
    printing_ = true;
    showState();
    // Looked up for its unit and variant; the barcode text itself comes from chosenBarcode_.
    const PosBarcode option = labelBarcodeFor(options_, chosenBarcode_);
    const auto service = container_.read(printingFoundationServiceProvider);
    ProductLabelRequest request;
    request.barcode = QString::fromStdString(chosenBarcode_);
    request.copies = labelCopiesFromText(copies_->text());
    request.format = format_;
    // The language of the screens, not the one set for sale documents.
    request.languageCode = localizationsOf(textScope(this)).localeName.left(2);
    // Copied, not moved: after a failure the sheet stays open and may print the same product
    // again.
    request.product = product_;
    request.session = container_.read(signedInSessionProvider);
    if (option.unitCode) {
        request.unitCode = QString::fromStdString(*option.unitCode);
    }
    if (option.variantKey) {
        request.variantKey = QString::fromStdString(*option.variantKey);
    }
    // The service has logged and reported a failure; the sheet stays open with the user's choices.
    startGuarded(
        this, service->printProductLabels(std::move(request)),
        [this] {
            // Cleared and shown before accept, so the sheet is back in its idle state when it
            // closes.
            printing_ = false;
            showState();
            accept();
        },
        [this](std::exception_ptr) {
            // Turns the button on again; barcode, format and copies are untouched, so pressing it
            // repeats the same request.
            printing_ = false;
            showState();
        },
        "product labels");
}

// The product is taken by value because this coroutine goes on after the caller's expression has
// ended. The task finishes when the sheet does.
QCoro::Task<void> showProductLabelPrintSheet(QWidget* context, ProviderContainer& container,
                                             PosProduct product) {
    // A null context has no window to show the sheet in, so nothing opens and the task finishes at
    // once.
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return;
    }
    // The window is the parent, not context, so the sheet does not go away if the widget that
    // opened it is destroyed in the meantime.
    QPointer<ProductLabelPrintSheet> sheet =
        new ProductLabelPrintSheet(container, std::move(product), window);
    co_await showInWindowUntilFinished(window, sheet.data(), InWindowPlacement::sheet(640));
}

}  // namespace nelvo
