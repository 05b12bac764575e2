/*
 * A card for printing a product's barcode label quickly: search, pick a product, press Print. The
 * search text goes to the controller, which answers through showMatches() or fail(); these switch
 * a stack between the chooser and a message. The controller holds the current choice, and the
 * dropdown mirrors it. Print fetches the full product by id and hands it to the `openSheet`
 * callback, which does the rest.
 */
#include "features/printing/presentation/label_quick_print.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/printing/presentation/label_quick_print_controller.h"
#include "features/printing/presentation/printing_page_rules.h"
#include "features/products/products.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStackedWidget>

#include <algorithm>

namespace nelvo {

namespace {

// Smallest inner width at which the product field and the Print button share a row; below it the
// button goes underneath.
constexpr int kSideBySideMinWidth = 560;

}  // namespace

// The two callbacks given to the controller use widgets created further down, so they must not run
// before this constructor has finished. It does not call load() itself: matches are first
// requested by a call from outside or by a change of the search text.
LabelQuickPrint::LabelQuickPrint(ProviderContainer& container, std::function<void(PosProduct)> openSheet,
                                 QWidget* parent)
    : QFrame(parent),
      controller_(new LabelQuickPrintController(
          container, kListedProducts,
          {[this] { showMatches(); }, [this](std::exception_ptr error) { fail(std::move(error)); }}, this)),
      openSheet_(std::move(openSheet)) {
    setObjectName(QStringLiteral("labelQuickPrint"));
    setStyleSheet(QStringLiteral("#labelQuickPrint{border:1px solid palette(midlight);border-radius:12px;}"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(16, 14, 16, 14);
    lines->setSpacing(10);
    auto* title = NelvoText::label(texts.printingPrintingfoundationProductBarcodeLabelQuickPrint(),
                                   NelvoTextStyle::titleSmall, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    keepStartAligned(title);
    lines->addWidget(title);

    stack_ = new QStackedWidget(this);
    message_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, stack_);
    message_->setObjectName(QStringLiteral("labelQuickPrintMessage"));
    message_->setWordWrap(true);
    keepStartAligned(message_);
    stack_->addWidget(message_);

    chooser_ = new QWidget(stack_);
    chooserLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, chooser_);
    chooserLayout_->setContentsMargins(0, 0, 0, 0);
    chooserLayout_->setSpacing(10);
    auto* field = new QWidget(chooser_);
    auto* fieldLines = new QVBoxLayout(field);
    fieldLines->setContentsMargins(0, 0, 0, 0);
    fieldLines->setSpacing(6);
    search_ = new QLineEdit(field);
    search_->setObjectName(QStringLiteral("labelProductSearch"));
    search_->setPlaceholderText(texts.commonSearch());
    search_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(true);
    // Every change of the text starts a load, including the clear button, which loads with an
    // empty search.
    connect(search_, &QLineEdit::textChanged, this, [this] { load(); });
    fieldLines->addWidget(search_);
    products_ = new NelvoDropdown(field);
    products_->setObjectName(QStringLiteral("labelProductField"));
    products_->setLabel(texts.transfersProduct());
    // The id goes to the controller first because printing reads the choice from there, not from
    // the dropdown.
    products_->setOnChanged([this](const QVariant& value) {
        controller_->choose(value.toString().toStdString());
        products_->setValue(value);
    });
    fieldLines->addWidget(products_);
    chooserLayout_->addWidget(field, 1);
    print_ = new NelvoButton(texts.commonPrint(), NelvoButtonVariant::primary);
    print_->setObjectName(QStringLiteral("labelQuickPrintButton"));
    print_->setIcon(shellIcon(QStringLiteral("print")));
    // setWindowWidth() can leave the button with its icon alone, so the tooltip and the accessible
    // name carry the label at every width.
    print_->setToolTip(texts.commonPrint());
    print_->setAccessibleName(texts.commonPrint());
    print_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chooserLayout_->addWidget(print_, 0, Qt::AlignBottom | Qt::AlignTrailing);
    stack_->addWidget(chooser_);
    lines->addWidget(stack_);
    // A stacked widget shows the first page added, here the still empty message, so the chooser is
    // selected explicitly.
    stack_->setCurrentWidget(chooser_);
}

// Surrounding spaces do not count: "  tea " searches for "tea".
void LabelQuickPrint::load() {
    controller_->load(search_->text().trimmed().toStdString());
}

void LabelQuickPrint::showMatches() {
    const AppLocalizations& texts =
        localizationsOf(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    // An empty catalogue replaces the whole chooser, search field included. A search without
    // matches keeps the chooser, so the user can still change the text.
    if (controller_->catalogueEmpty()) {
        message_->setText(texts.printingPrintingfoundationSyncProductsFirstToPrintLabels());
        stack_->setCurrentWidget(message_);
        return;
    }
    stack_->setCurrentWidget(chooser_);
    QList<NelvoDropdownItem> items;
    for (const ProductNameMatch& match : controller_->matches()) {
        items.append({QString::fromStdString(match.id), QString::fromStdString(match.name), {}});
    }
    // Items go in before the value, so that the value refers to an entry of the new list. Each
    // item carries the product id as its value and the name as its text.
    products_->setItems(items);
    const std::optional<std::string> current = currentProductId();
    products_->setValue(current ? QString::fromStdString(*current) : QString());
    if (current) {
        print_->setOnPressed([this] { printCurrent(); });
    } else {
        // Without a current product the earlier handler is taken away, so no press can act on an
        // old choice.
        print_->setOnPressed({});
    }
}

// Hides the chooser behind the error text; the next showMatches() with a filled catalogue brings
// it back.
void LabelQuickPrint::fail(std::exception_ptr error) {
    message_->setText(NelvoErrorText::of(this, error));
    stack_->setCurrentWidget(message_);
}

std::optional<std::string> LabelQuickPrint::currentProductId() const {
    return controller_->currentProductId();
}

void LabelQuickPrint::printCurrent() {
    // Read again on each press, since the user may have picked another product after showMatches()
    // installed the handler.
    const std::optional<std::string> id = currentProductId();
    if (!id) {
        return;
    }
    startGuarded<std::optional<PosProduct>>(
        this, controller_->product(*id),
        [this](std::optional<PosProduct> product) {
            // A lookup that finds no product opens nothing and is not treated as an error.
            if (product && openSheet_) {
                openSheet_(std::move(*product));
            }
        },
        [this](std::exception_ptr error) { fail(error); }, "label quick print product");
}

// Takes the width of the window, not of this card. From kPrintingLabelledPrintMinWidth upwards the
// button shows its text, and below that only its icon.
void LabelQuickPrint::setWindowWidth(int width) {
    windowWidth_ = width;
    const AppLocalizations& texts =
        localizationsOf(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    print_->setText(width >= kPrintingLabelledPrintMinWidth ? texts.commonPrint() : QString());
    print_->updateGeometry();
}

void LabelQuickPrint::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // 32 is the sum of the left and right layout margins of 16 each. A contents width of 592
    // leaves 560 and gives one row; 591 leaves 559 and stacks the two.
    const int inner = contentsRect().width() - 32;
    const auto direction = inner >= kSideBySideMinWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Set only on a real change, so ordinary resizing does not invalidate the layout each time.
    if (chooserLayout_->direction() != direction) {
        chooserLayout_->setDirection(direction);
    }
}

}  // namespace nelvo
