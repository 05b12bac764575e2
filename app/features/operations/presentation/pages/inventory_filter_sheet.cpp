/*
 * Builds the advanced filter panel of the stock list and the overlay that carries it. The panel
 * edits a private draft: a change in a control runs one handler that reads the controls back into
 * the draft, then showDraft() writes the draft to the controls again and rebuilds the summary
 * pills with the number of matching rows. A flag keeps this writing from starting the handler
 * anew. Apply and cancel just emit signals; the function that opens the overlay turns these into
 * closing it and, for apply, into the caller's callback.
 */
#include "features/operations/presentation/pages/inventory_filter_sheet.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/side_sheet_overlay.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Builds a titled card and hands its column back through `body`, so the caller can append controls
// below the heading and caption. The style sheet selects by object name: a plain border rule would
// also reach the labels inside the card. QColor::name() gives #rrggbb, so an alpha in the border
// token is dropped.
QFrame* sectionCard(const QString& title, const QString& description, QWidget* parent, QVBoxLayout** body) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("inventoryFilterSectionCard"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    card->setStyleSheet(
        QStringLiteral("#inventoryFilterSectionCard { border: 1px solid %1; border-radius: 14px; }")
            .arg(QColor::fromRgba(tokens.border).name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    QLabel* heading = NelvoText::label(title, NelvoTextStyle::titleSmall, card);
    QLabel* caption = NelvoText::label(description, NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    caption->setWordWrap(true);
    column->addWidget(heading);
    column->addWidget(caption);
    *body = column;
    return card;
}

// The box and its caption start without a parent and get the card as theirs when they join its
// column. The subtitle is used twice, as the tooltip of the box and as visible text under it.
QCheckBox* switchRow(const QString& title, const QString& subtitle, const QString& name, QVBoxLayout* into) {
    auto* row = new QCheckBox(title);
    row->setObjectName(name);
    row->setToolTip(subtitle);
    into->addWidget(row);
    QLabel* caption = NelvoText::label(subtitle, NelvoTextStyle::bodySmall);
    NelvoText::setTone(caption, NelvoTextTone::muted);
    caption->setWordWrap(true);
    into->addWidget(caption);
    return row;
}

QLabel* pill(const QString& text, QWidget* parent) {
    QLabel* label = NelvoText::label(text, NelvoTextStyle::labelSmall, parent);
    label->setObjectName(QStringLiteral("inventoryFilterSummaryChip"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    label->setStyleSheet(
        QStringLiteral("#inventoryFilterSummaryChip { border: 1px solid %1; border-radius: 10px; "
                       "padding: 2px 8px; }")
            .arg(QColor::fromRgba(tokens.border).name()));
    return label;
}

}  // namespace

// No default case, so a compiler that warns about switches can point out an enumerator added
// later; the return at the end covers a value outside the enum.
QString inventorySortLabel(const AppLocalizations& texts, InventorySort sort) {
    switch (sort) {
        case InventorySort::relevance:
            return texts.inventoryDefaultOrder();
        case InventorySort::nameAsc:
            return texts.inventoryNameAZ();
        case InventorySort::availableHigh:
            return texts.inventoryAvailableHighToLow();
        case InventorySort::availableLow:
            return texts.operationsInventoryAvailableQuantityLowToHigh();
        case InventorySort::valueHigh:
            return texts.operationsInventoryInventoryValueHighToLow();
        case InventorySort::reorderHigh:
            return texts.operationsInventoryReorderLevelHighToLow();
    }
    return {};
}

// A window 1200 wide gives 420 and one 360 wide gives 360. Under 320 the panel stays at 320 and is
// wider than its window.
int inventoryFilterSheetWidth(int windowWidth) {
    if (windowWidth >= 1400) {
        return 460;
    }
    if (windowWidth >= 1000) {
        return 420;
    }
    return std::clamp(windowWidth, 320, 420);
}

InventoryAdvancedFilterSheet::InventoryAdvancedFilterSheet(InventoryAdvancedFilters filters,
                                                           std::vector<std::string> categories,
                                                           std::shared_ptr<const InventoryStockTable> rows,
                                                           std::string searchText, QWidget* parent)
    : QFrame(parent),
      draft_(std::move(filters)),
      categories_(std::move(categories)),
      rows_(std::move(rows)),
      searchText_(std::move(searchText)) {
    setObjectName(QStringLiteral("inventoryAdvancedFilterSheet"));
    setFocusPolicy(Qt::StrongFocus);
    const AppLocalizations& t = localizationsOf(parent);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    outer->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(nelvoIcon(NelvoIconName::filter).pixmap(22, 22));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(NelvoText::label(t.inventoryAdvancedFilters(), NelvoTextStyle::titleLarge, this));
    QLabel* subtitle =
        NelvoText::label(t.operationsInventoryRefineTheInventoryWorkspaceByStockStateCatalogShape(),
                         NelvoTextStyle::bodySmall, this);
    subtitle->setWordWrap(true);
    NelvoText::setTone(subtitle, NelvoTextTone::secondary);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("inventoryFilterClose"));
    close->setIcon(nelvoIcon(NelvoIconName::close));
    close->setToolTip(t.commonClose());
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { cancel(); });
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);

    summary_ = new QWidget(this);
    summary_->setObjectName(QStringLiteral("inventoryFilterSummary"));
    summaryLayout_ = new WrapLayout(summary_, 6, 6);
    summaryLayout_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(summary_);

    // The section cards alone scroll; header, summary and footer buttons lie outside the area and
    // stay in view on a short window.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(12);
    // Each sectionCard() call below points this at the new card's column, so the rows that follow
    // a call land in that card. Moving a row across such a call moves it to another card.
    QVBoxLayout* section = nullptr;
    bodyColumn->addWidget(sectionCard(t.operationsInventoryStockFocus(),
                                      t.operationsInventorySurfaceOnlyTheInventoryStatesYourTeamNeedsRight(),
                                      body, &section));
    lowOnly_ =
        switchRow(t.inventoryLowStockFilter(), t.operationsInventoryKeepOnlyLowCriticalAndEmptyStockRowsIn(),
                  QStringLiteral("inventoryFilterLowOnly"), section);
    outOfStock_ =
        switchRow(t.inventoryOutOfStock(), t.operationsInventoryLimitTheWorkspaceToStockRowsThatAreFully(),
                  QStringLiteral("inventoryFilterOutOfStock"), section);
    bodyColumn->addWidget(sectionCard(t.operationsInventoryCatalogSlice(),
                                      t.operationsInventoryNarrowTheListToVariantHeavyOrBarcodeReady(), body,
                                      &section));
    section->addWidget(NelvoText::label(t.productCategory(), NelvoTextStyle::labelMedium, body));
    category_ = new QComboBox(body);
    category_->setObjectName(QStringLiteral("inventoryFilterCategory"));
    // The empty data string marks no category: the edit handler turns it into nullopt, and
    // showDraft() picks this entry by its index 0, so it has to stay first.
    category_->addItem(t.productsAllCategories(), QString());
    for (const std::string& name : categories_) {
        category_->addItem(QString::fromStdString(name), QString::fromStdString(name));
    }
    section->addWidget(category_);
    variants_ = switchRow(t.operationsInventoryVariantEntriesOnly(),
                          t.operationsInventoryHideAggregateProductRowsAndKeepConfigurationSpecificStock(),
                          QStringLiteral("inventoryFilterVariants"), section);
    barcode_ = switchRow(t.operationsInventoryBarcodeReadyStockOnly(),
                         t.operationsInventoryFocusScanningWorkflowsOnRowsThatAlreadyHaveA(),
                         QStringLiteral("inventoryFilterBarcode"), section);
    bodyColumn->addWidget(sectionCard(t.operationsInventoryResultOrdering(),
                                      t.operationsInventoryChooseHowTheStockListShouldBePrioritizedOnce(),
                                      body, &section));
    section->addWidget(
        NelvoText::label(t.operationsInventorySortResults(), NelvoTextStyle::labelMedium, body));
    sort_ = new QComboBox(body);
    sort_->setObjectName(QStringLiteral("inventoryFilterSort"));
    // The enum value travels as the entry's int data, which both the edit handler and showDraft()
    // use; the entries can therefore be reordered without changing what a choice means.
    for (InventorySort sort : kInventorySorts) {
        sort_->addItem(inventorySortLabel(t, sort), int(sort));
    }
    section->addWidget(sort_);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    auto* reset = new NelvoButton(t.commonReset(), NelvoButtonVariant::ghost, NelvoButtonSize::md);
    reset->setObjectName(QStringLiteral("inventoryFilterReset"));
    reset->setIcon(nelvoIcon(NelvoIconName::refresh));
    reset->setOnPressed([this] { resetDraft(); });
    auto* cancelButton =
        new NelvoButton(t.commonCancel(), NelvoButtonVariant::secondary, NelvoButtonSize::md);
    cancelButton->setObjectName(QStringLiteral("inventoryFilterCancel"));
    cancelButton->setOnPressed([this] { cancel(); });
    auto* applyButton = new NelvoButton(t.operationsInventoryApplyFilters(), NelvoButtonVariant::primary,
                                        NelvoButtonSize::md);
    applyButton->setObjectName(QStringLiteral("inventoryFilterApply"));
    applyButton->setIcon(nelvoIcon(NelvoIconName::check));
    applyButton->setOnPressed([this] { apply(); });
    // Apply takes a line of its own: at the panel's narrowest, three buttons in one line cut
    // their longer labels (French, Arabic).
    footer->addWidget(reset);
    footer->addStretch(1);
    footer->addWidget(cancelButton);
    outer->addLayout(footer);
    outer->addWidget(applyButton);

    // One handler serves all six controls: it reads each of them instead of finding out which one
    // changed, then lets showDraft() bring pills and row count up to date.
    const auto edited = [this] {
        // showDraft() sets the controls one after the other, and their change signals land here.
        // Without this return the first changed box would copy the others, not yet updated, over
        // the draft and lose its values.
        if (showing_) {
            return;
        }
        draft_.lowOnly = lowOnly_->isChecked();
        draft_.outOfStockOnly = outOfStock_->isChecked();
        draft_.variantsOnly = variants_->isChecked();
        draft_.barcodeOnly = barcode_->isChecked();
        const QString category = category_->currentData().toString();
        draft_.categoryName = category.isEmpty() ? std::nullopt : std::optional(category.toStdString());
        // Index -1 means nothing is selected and there is no data to read; the draft then keeps
        // its former order.
        if (sort_->currentIndex() >= 0) {
            draft_.sortBy = InventorySort(sort_->currentData().toInt());
        }
        showDraft();
    };
    // Connected after the combo boxes are filled: adding the first entry moves the index from -1
    // to 0 and would run the handler while some controls are still null.
    for (QCheckBox* box : {lowOnly_, outOfStock_, variants_, barcode_}) {
        connect(box, &QCheckBox::toggled, this, edited);
    }
    connect(category_, &QComboBox::currentIndexChanged, this, edited);
    connect(sort_, &QComboBox::currentIndexChanged, this, edited);
    showDraft();
}

// The rows are counted anew on each call, against the draft together with the search text; without
// a table the count is 0.
QStringList InventoryAdvancedFilterSheet::summaryTexts() const {
    const AppLocalizations& t = localizationsOf(this);
    QStringList texts;
    texts << t.operationsInventoryValueActiveFilters(draft_.activeCount());
    texts << t.operationsInventoryValueResults(qint64(rows_ ? rows_->countMatching(draft_, searchText_) : 0));
    if (draft_.lowOnly) {
        texts << t.inventoryLowStockFilter();
    }
    if (draft_.outOfStockOnly) {
        texts << t.inventoryOutOfStock();
    }
    if (draft_.categoryName && !draft_.categoryName->empty()) {
        texts << QString::fromStdString(*draft_.categoryName);
    }
    if (draft_.variantsOnly) {
        texts << t.productVariants();
    }
    if (draft_.barcodeOnly) {
        texts << t.operationsInventoryBarcodeReady();
    }
    if (draft_.sortBy != InventorySort::relevance) {
        texts << inventorySortLabel(t, draft_.sortBy);
    }
    return texts;
}

// Writes the draft to the controls under the showing_ flag, then replaces the pills. The flag is
// cleared before the pills are made, as these send no change signals.
void InventoryAdvancedFilterSheet::showDraft() {
    showing_ = true;
    lowOnly_->setChecked(draft_.lowOnly);
    outOfStock_->setChecked(draft_.outOfStockOnly);
    variants_->setChecked(draft_.variantsOnly);
    barcode_->setChecked(draft_.barcodeOnly);
    // findData() gives -1 for a name that is not among the entries; max() below turns this into 0,
    // the entry for all categories.
    const int category =
        draft_.categoryName ? category_->findData(QString::fromStdString(*draft_.categoryName)) : 0;
    category_->setCurrentIndex(std::max(category, 0));
    sort_->setCurrentIndex(sort_->findData(int(draft_.sortBy)));
    showing_ = false;
    // takeAt() hands the item over but leaves the pill a child of summary_. Deleting just the item
    // would leave the old pill on screen, so both are deleted.
    while (QLayoutItem* item = summaryLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& text : summaryTexts()) {
        summaryLayout_->addWidget(pill(text, summary_));
    }
}

// Starts again from default-constructed filters. Listeners do not hear of it until apply() emits
// them.
void InventoryAdvancedFilterSheet::resetDraft() {
    draft_ = InventoryAdvancedFilters{};
    showDraft();
}

// Closes nothing itself: whoever listens does that, see showInventoryAdvancedFilterSheet().
void InventoryAdvancedFilterSheet::apply() {
    emit applied(draft_);
}

void InventoryAdvancedFilterSheet::cancel() {
    emit dismissed();
}

SideSheetOverlay* showInventoryAdvancedFilterSheet(
    QWidget* context, InventoryAdvancedFilters filters, std::vector<std::string> categories,
    std::shared_ptr<const InventoryStockTable> rows, std::string searchText,
    std::function<void(const InventoryAdvancedFilters&)> onApplied) {
    QWidget* window = context->window();
    auto* sheet = new InventoryAdvancedFilterSheet(std::move(filters), std::move(categories), std::move(rows),
                                                   std::move(searchText), context);
    sheet->setAccessibleName(localizationsOf(context).inventoryAdvancedFilters());
    SideSheetOverlay::Motion motion;
    motion.barrierAlpha = 66;
    motion.durationMs = 240;
    motion.travel = 0.12;
    // The width is taken from the window as it is now; this function does not follow later
    // resizes.
    auto* overlay = new SideSheetOverlay(window, sheet, inventoryFilterSheetWidth(window->width()), motion);
    overlay->setObjectName(QStringLiteral("inventoryFilterOverlay"));
    overlay->setAccessibleName(localizationsOf(context).inventoryCloseFilters());
    // The callback may use the page, and the page can be destroyed while the panel is open. The
    // QPointer turns null then and the callback is skipped.
    QPointer<QWidget> page(context);
    // The overlay is the context object, so the connection ends with it. It is told to close
    // before the callback runs.
    QObject::connect(sheet, &InventoryAdvancedFilterSheet::applied, overlay,
                     [overlay, page, onApplied](const InventoryAdvancedFilters& result) {
                         overlay->close();
                         if (page && onApplied) {
                             onApplied(result);
                         }
                     });
    // Cancel and the close button both arrive here; onApplied stays uncalled.
    QObject::connect(sheet, &InventoryAdvancedFilterSheet::dismissed, overlay, &SideSheetOverlay::close);
    return overlay;
}

}  // namespace nelvo
