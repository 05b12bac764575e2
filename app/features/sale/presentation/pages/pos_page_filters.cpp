/*
 * Builds a sheet that edits a draft of the sale page's product filters, and supplies the texts for
 * sort orders, stock states and source types. The constructor takes the inputs, lets the build
 * methods create the widgets from them and then calls refreshSummary(). From then on the widgets
 * hold the draft: changing one leads to refreshSummary(), which reads them back through draft()
 * and counts the matching products again. apply() checks the prices, stores the draft in result_
 * and accepts, while Cancel and the close button reject without storing. draft() reads the widget
 * pointers directly, so it may run only once the sections exist.
 */
#include "features/sale/presentation/pages/pos_page_filters.h"

#include "design_system/display/wrap_layout.h"
#include "design_system/theme/nelvo_text_style.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

// Serves both the sort box and the summary line, so the two show the same text for an order. The
// switch has no default; a value outside the enum, which a cast from int could produce, falls
// through to an empty text.
QString posProductSortLabel(const AppLocalizations& l10n, PosProductSort sort) {
    switch (sort) {
        case PosProductSort::relevance:
            return l10n.posSortDefault();
        case PosProductSort::nameAsc:
            return l10n.posSortNameAZ();
        case PosProductSort::priceAsc:
            return l10n.posSortPriceAsc();
        case PosProductSort::priceDesc:
            return l10n.posSortPriceDesc();
        case PosProductSort::stockDesc:
            return l10n.posSortStockDesc();
    }
    return {};
}

QString posStockFilterLabel(const AppLocalizations& l10n, PosProductStockFilter filter) {
    switch (filter) {
        case PosProductStockFilter::all:
            return l10n.posStockAll();
        case PosProductStockFilter::inStock:
            return l10n.posStockInStock();
        case PosProductStockFilter::lowStock:
            return l10n.posStockLowFilter();
        case PosProductStockFilter::outOfStock:
            return l10n.posStockOut();
    }
    return {};
}

// Only the exact text "catalog_projection" gets the linked label, and any other type gets the
// store label. Two other types would therefore look alike in the source box, though each entry
// still carries its own type as data.
QString posSourceTypeLabel(const AppLocalizations& l10n, const std::string& sourceType) {
    return sourceType == "catalog_projection" ? l10n.productsCatalogLinked() : l10n.posCorePosStoreNative();
}

namespace {

// The card is returned without a parent and its layout takes over the body. The caller must put
// the card into a layout or a parent, which then owns the whole tree.
QFrame* sectionCard(const QString& title, const QString& subtitle, QWidget* body) {
    auto* card = new QFrame;
    card->setFrameShape(QFrame::StyledPanel);
    auto* lines = new QVBoxLayout(card);
    auto* heading = new QLabel(title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* sub = new QLabel(subtitle);
    sub->setWordWrap(true);
    lines->addWidget(heading);
    lines->addWidget(sub);
    lines->addWidget(body);
    return card;
}

QWidget* switchRow(QCheckBox* box, const QString& subtitle) {
    auto* row = new QWidget;
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 4, 0, 4);
    lines->addWidget(box);
    auto* sub = new QLabel(subtitle);
    sub->setWordWrap(true);
    lines->addWidget(sub);
    return row;
}

// The chips appear in this order. The group id of a chip is the enum value and not its place here,
// so reordering this list changes only the look.
constexpr PosProductStockFilter kStockFilters[] = {PosProductStockFilter::all, PosProductStockFilter::inStock,
                                                   PosProductStockFilter::lowStock,
                                                   PosProductStockFilter::outOfStock};
// The order matters here: buildAttributesSection() selects the current sort by using the enum
// value as the index, and reset() uses index 0 for the default. Each entry must therefore stand at
// the position equal to its enum value, with relevance first.
constexpr PosProductSort kSorts[] = {PosProductSort::relevance, PosProductSort::nameAsc,
                                     PosProductSort::priceAsc, PosProductSort::priceDesc,
                                     PosProductSort::stockDesc};

}  // namespace

// The width has two fixed steps and follows the window below them. A window of 1600 gives 460 and
// one of 1200 gives 420; one of 380 gives 380, and one of 300 stays at the lower bound of 320.
// From 420 up to 1399 the result is 420, so nothing jumps at 1000.
int PosAdvancedFilterSheet::widthFor(int windowWidth) {
    if (windowWidth >= 1400)
        return 460;
    if (windowWidth >= 1000)
        return 420;
    return std::clamp(windowWidth, 320, 420);
}

PosAdvancedFilterSheet::PosAdvancedFilterSheet(Inputs inputs, Warn warn, QWidget* parent)
    : NelvoSheet(QString(), Look::plain({11, 11, 11, 11}, 6), parent),
      inputs_(std::move(inputs)),
      warn_(std::move(warn)) {
    const AppLocalizations& l10n = localizationsOf(parent);
    setObjectName(QStringLiteral("posAdvancedFilterSheet"));
    setWindowTitle(l10n.inventoryAdvancedFilters());
    setAccessibleName(l10n.inventoryCloseFilters());
    // The header, the summary and the footer go straight into the outer column and only the
    // sections go into the scroll area. The result count and the Apply button thus stay in view
    // however far the sections are scrolled.
    QVBoxLayout* outer = column();
    outer->addLayout(buildHeader(l10n));
    outer->addLayout(buildSummary());

    auto* sections = new QWidget;
    auto* sectionLines = new QVBoxLayout(sections);
    sectionLines->addWidget(buildStockSection(l10n));
    sectionLines->addWidget(buildAttributesSection(l10n));
    sectionLines->addWidget(buildPriceSection(l10n));
    sectionLines->addWidget(buildFlagsSection(l10n));
    sectionLines->addStretch(1);

    auto* scroll = new QScrollArea;
    // Makes the sections follow the width of the viewport. Without it they would keep their own
    // preferred width, and the wrapping labels and chips would not adapt to the sheet.
    scroll->setWidgetResizable(true);
    // Everything in the sections wraps to the sheet's width; nothing scrolls sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(sections);
    outer->addWidget(scroll, 1);
    outer->addLayout(buildFooter(l10n));
    // Has to come after all sections are built, because draft() dereferences the stock group, the
    // boxes, the price fields and the check boxes.
    refreshSummary();
}

QHBoxLayout* PosAdvancedFilterSheet::buildHeader(const AppLocalizations& l10n) {
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(l10n.inventoryAdvancedFilters());
    QFont big = title->font();
    big.setBold(true);
    big = scaledFont(big, 1.25);
    title->setFont(big);
    titles->addWidget(title);
    auto* intro = new QLabel(l10n.posCorePosRefineTheLiveCatalogWithoutLeavingThePosWorkspace());
    intro->setWordWrap(true);
    titles->addWidget(intro);
    header->addLayout(titles, 1);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("posFilterClose"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(l10n.commonClose());
    // Closing here is the same as Cancel: reject() ends the sheet without going through apply(),
    // so the edits are not stored in result_.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// The three labels are created empty. Their texts come from refreshSummary(), which the
// constructor calls at its end.
QHBoxLayout* PosAdvancedFilterSheet::buildSummary() {
    auto* summary = new QHBoxLayout;
    activePill_ = new QLabel;
    activePill_->setObjectName(QStringLiteral("posFilterActivePill"));
    resultsPill_ = new QLabel;
    resultsPill_->setObjectName(QStringLiteral("posFilterResultsPill"));
    summaryChips_ = new QLabel;
    summaryChips_->setObjectName(QStringLiteral("posFilterSummaryChips"));
    summary->addWidget(activePill_);
    summary->addWidget(resultsPill_);
    summary->addWidget(summaryChips_, 1);
    return summary;
}

QWidget* PosAdvancedFilterSheet::buildStockSection(const AppLocalizations& l10n) {
    auto* chips = new QWidget;
    // The chips wrap: in one row the longer texts of some languages were wider than the sheet.
    auto* chipRow = new WrapLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    stockChips_ = new QButtonGroup(this);
    // In an exclusive group, checking one chip unchecks the others, and a click on the checked
    // chip leaves it checked. Once one is chosen, draft() can rely on a single stock state.
    stockChips_->setExclusive(true);
    for (PosProductStockFilter filter : kStockFilters) {
        auto* chip = new QPushButton(posStockFilterLabel(l10n, filter));
        chip->setCheckable(true);
        chip->setObjectName(QStringLiteral("posStockChip%1").arg(static_cast<int>(filter)));
        chip->setChecked(filter == inputs_.filters.stockFilter);
        // The enum value serves as the button id. draft() casts checkedId() back to the enum, and
        // reset() finds its chip by the same number.
        stockChips_->addButton(chip, static_cast<int>(filter));
        chipRow->addWidget(chip);
    }
    // idClicked reports clicks and not setChecked(), so setting the initial chip above causes no
    // refresh. For the same reason reset() has to refresh the summary itself.
    connect(stockChips_, &QButtonGroup::idClicked, this, [this](int) { refreshSummary(); });
    return sectionCard(l10n.posCorePosStockVisibility(),
                       l10n.posCorePosFocusCashiersOnTheInventoryStateThatMattersRight(), chips);
}

QWidget* PosAdvancedFilterSheet::buildAttributesSection(const AppLocalizations& l10n) {
    auto* attributes = new QWidget;
    auto* attributeLines = new QVBoxLayout(attributes);
    attributeLines->setContentsMargins(0, 0, 0, 0);
    sourceType_ = new QComboBox;
    sourceType_->setObjectName(QStringLiteral("posFilterSourceType"));
    // The first entry of this box and of the tax box means no restriction. It carries an empty
    // string as data, which draft() turns into an unset filter, and reset() relies on it being at
    // index 0.
    sourceType_->addItem(l10n.posCorePosAnySource(), QString());
    for (const auto& type : inputs_.sourceTypes) {
        sourceType_->addItem(posSourceTypeLabel(l10n, type), QString::fromStdString(type));
    }
    // findData() gives -1 when the stored type is not among the offered ones, and std::max turns
    // that into 0, the entry for any source. Such a type is then absent from the draft as well.
    // The tax profile below is handled the same way.
    sourceType_->setCurrentIndex(
        std::max(0, sourceType_->findData(QString::fromStdString(inputs_.filters.sourceType.value_or("")))));
    taxProfile_ = new QComboBox;
    taxProfile_->setObjectName(QStringLiteral("posFilterTaxProfile"));
    taxProfile_->addItem(l10n.posCorePosAnyTaxProfile(), QString());
    for (const auto& profile : inputs_.taxProfiles) {
        taxProfile_->addItem(QString::fromStdString(profile.name), QString::fromStdString(profile.id));
    }
    taxProfile_->setCurrentIndex(std::max(
        0, taxProfile_->findData(QString::fromStdString(inputs_.filters.taxProfileId.value_or("")))));
    sort_ = new QComboBox;
    sort_->setObjectName(QStringLiteral("posFilterSort"));
    for (PosProductSort sort : kSorts) {
        sort_->addItem(posProductSortLabel(l10n, sort), static_cast<int>(sort));
    }
    // Selects by position, which works because kSorts lists the orders by their enum value.
    // draft() reads the item data instead, so a mismatch would show one order at opening and
    // return another.
    sort_->setCurrentIndex(static_cast<int>(inputs_.filters.sortBy));
    // The signals are connected after the boxes are filled and preselected. Filling a box already
    // changes its index, and a refresh at that moment would reach price fields and check boxes
    // that do not exist yet.
    for (auto [label, box] : {std::pair{l10n.barcodeDialogsSourceType(), sourceType_},
                              std::pair{l10n.productsTaxProfile(), taxProfile_},
                              std::pair{l10n.operationsInventorySortResults(), sort_}}) {
        attributeLines->addWidget(new QLabel(label));
        attributeLines->addWidget(box);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { refreshSummary(); });
    }
    return sectionCard(l10n.posCorePosCatalogAttributes(),
                       l10n.posCorePosSliceTheCatalogBySourceTaxBehaviorAndSellability(), attributes);
}

QWidget* PosAdvancedFilterSheet::buildPriceSection(const AppLocalizations& l10n) {
    auto* band = new QWidget;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(0, 0, 0, 0);
    // One helper builds both bounds. The field and its error label are passed as references to the
    // member pointers, so the call itself fills minPrice_ and minError_, or maxPrice_ and
    // maxError_.
    const auto priceField = [&](const QString& label, const std::optional<double>& bound, const QString& name,
                                QLineEdit*& field, QLabel*& error) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(label));
        // The starting text is given in the constructor, before textChanged is connected, so it
        // triggers no refresh. After that each edit of the text counts the results again.
        field = new QLineEdit(QString::fromStdString(priceBoundText(bound)));
        field->setObjectName(name);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(field, &QLineEdit::textChanged, this, [this] { refreshSummary(); });
        column->addWidget(field);
        error = new QLabel;
        error->setObjectName(name + QStringLiteral("Error"));
        error->setStyleSheet(QStringLiteral("color: #B1452F"));
        // The label stays hidden while the user types. apply() is what writes a message into it
        // and shows it, so a half-typed number is not reported as an error.
        error->hide();
        column->addWidget(error);
        bandRow->addLayout(column);
    };
    priceField(l10n.posCorePosMinimumPrice(), inputs_.filters.minPrice, QStringLiteral("posFilterMinPrice"),
               minPrice_, minError_);
    priceField(l10n.posCorePosMaximumPrice(), inputs_.filters.maxPrice, QStringLiteral("posFilterMaxPrice"),
               maxPrice_, maxError_);
    return sectionCard(l10n.posCorePosPriceBand(), l10n.posCorePosNarrowTheSalesSurfaceToThePriceBandYou(),
                       band);
}

QWidget* PosAdvancedFilterSheet::buildFlagsSection(const AppLocalizations& l10n) {
    auto* flags = new QWidget;
    auto* flagLines = new QVBoxLayout(flags);
    flagLines->setContentsMargins(0, 0, 0, 0);
    customizable_ = new QCheckBox(l10n.posCorePosCustomizableItemsOnly());
    customizable_->setObjectName(QStringLiteral("posFilterCustomizable"));
    customizable_->setChecked(inputs_.filters.customizableOnly);
    sellable_ = new QCheckBox(l10n.posCorePosSellableProductsOnly());
    sellable_->setObjectName(QStringLiteral("posFilterSellable"));
    sellable_->setChecked(inputs_.filters.sellableOnly);
    includeInactive_ = new QCheckBox(l10n.posCorePosIncludeInactiveProducts());
    includeInactive_->setObjectName(QStringLiteral("posFilterIncludeInactive"));
    includeInactive_->setChecked(inputs_.filters.includeInactive);
    flagLines->addWidget(
        switchRow(customizable_, l10n.posCorePosKeepOnlyProductsWithModifiersVariantsOrCustomOptions()));
    flagLines->addWidget(
        switchRow(sellable_, l10n.posCorePosExcludeInternalBlockedOrNonSellableCatalogEntries()));
    flagLines->addWidget(
        switchRow(includeInactive_, l10n.posCorePosLoadDisabledProductsIntoTheCatalogForAuditsAnd()));
    // Connected only after the three initial states are set, so that building the section does not
    // start a refresh.
    for (QCheckBox* box : {customizable_, sellable_, includeInactive_}) {
        connect(box, &QCheckBox::toggled, this, [this] { refreshSummary(); });
    }
    return sectionCard(l10n.posCorePosOperationalFlags(),
                       l10n.posCorePosShowOnlyProductsThatFitTheCurrentCheckoutWorkflow(), flags);
}

QHBoxLayout* PosAdvancedFilterSheet::buildFooter(const AppLocalizations& l10n) {
    auto* footer = new QHBoxLayout;
    auto* resetButton = new QPushButton(l10n.commonReset());
    resetButton->setObjectName(QStringLiteral("posFilterReset"));
    connect(resetButton, &QPushButton::clicked, this, &PosAdvancedFilterSheet::reset);
    auto* cancel = new QPushButton(l10n.commonCancel());
    cancel->setObjectName(QStringLiteral("posFilterCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* applyButton = new QPushButton(l10n.operationsInventoryApplyFilters());
    applyButton->setObjectName(QStringLiteral("posFilterApply"));
    // As the default button of the dialog, it is also what the Enter key triggers.
    applyButton->setDefault(true);
    connect(applyButton, &QPushButton::clicked, this, &PosAdvancedFilterSheet::apply);
    footer->addWidget(resetButton);
    footer->addStretch(1);
    footer->addWidget(cancel);
    footer->addWidget(applyButton);
    return footer;
}

// Builds a new filter record from the current state of the widgets and changes nothing. It reports
// no invalid price text; apply() checks the texts first, whereas refreshSummary() uses the draft
// as it is during typing.
PosAdvancedFilters PosAdvancedFilterSheet::draft() const {
    PosAdvancedFilters d;
    // checkedId() is -1 when no chip is checked. The lower bound of 0 keeps that number from being
    // cast to the enum.
    d.stockFilter = static_cast<PosProductStockFilter>(std::max(0, stockChips_->checkedId()));
    d.sortBy = static_cast<PosProductSort>(std::max(0, sort_->currentData().toInt()));
    d.customizableOnly = customizable_->isChecked();
    d.sellableOnly = sellable_->isChecked();
    d.includeInactive = includeInactive_->isChecked();
    const QString source = sourceType_->currentData().toString();
    // The entry for any source has empty data, so the optional stays unset instead of holding an
    // empty type that would count as a restriction.
    if (!source.isEmpty())
        d.sourceType = source.toStdString();
    const QString tax = taxProfile_->currentData().toString();
    if (!tax.isEmpty())
        d.taxProfileId = tax.toStdString();
    d.minPrice = priceBoundFromText(minPrice_->text().toStdString());
    d.maxPrice = priceBoundFromText(maxPrice_->text().toStdString());
    return d;
}

void PosAdvancedFilterSheet::refreshSummary() {
    const AppLocalizations& l10n = localizationsOf(this);
    const PosAdvancedFilters d = draft();
    activePill_->setText(l10n.operationsInventoryValueActiveFilters(d.activeCount()));
    // Runs the filter over all products handed in with the inputs, on each refresh. The number
    // therefore describes the list as it was when the sheet was created, and the work grows with
    // that list at each key press in a price field.
    const auto results = std::count_if(
        inputs_.products.begin(), inputs_.products.end(),
        [&](const PosProduct& p) { return matchesPosAdvancedFilters(p, d, inputs_.activeBranchId); });
    resultsPill_->setText(l10n.operationsInventoryValueResults(results));
    // Only the source, the stock state and the sort order are spelled out, and only when they
    // differ from the default. A tax profile, a price bound or a flag adds no text here, and with
    // defaults alone the line is empty.
    QStringList chips;
    if (d.sourceType)
        chips << posSourceTypeLabel(l10n, *d.sourceType);
    if (d.stockFilter != PosProductStockFilter::all)
        chips << posStockFilterLabel(l10n, d.stockFilter);
    if (d.sortBy != PosProductSort::relevance)
        chips << posProductSortLabel(l10n, d.sortBy);
    summaryChips_->setText(chips.join(QStringLiteral(" · ")));
}

// An empty text means that the field is valid; apply() depends on this and keeps no separate flag
// per field.
QString PosAdvancedFilterSheet::priceError(const QLineEdit* field) const {
    const AppLocalizations& l10n = localizationsOf(this);
    switch (checkPriceBoundText(field->text().toStdString())) {
        case PosPriceTextError::none:
            return {};
        case PosPriceTextError::notANumber:
            return l10n.validatorNumber();
        case PosPriceTextError::belowZero:
            // The 0 here and the 4 below only fill in the messages. The check itself is made by
            // checkPriceBoundText(), so a changed limit has to be changed in both places.
            return l10n.validatorMinValue(0);
        case PosPriceTextError::tooManyDecimals:
            return l10n.validatorDecimalPlaces(4);
    }
    return {};
}

void PosAdvancedFilterSheet::apply() {
    bool valid = true;
    // Both fields are checked before giving up, so two wrong prices are reported in one go. A
    // field that has become valid gets an empty message, which hides its label again.
    for (auto [field, error] : {std::pair{minPrice_, minError_}, std::pair{maxPrice_, maxError_}}) {
        const QString message = priceError(field);
        error->setText(message);
        error->setVisible(!message.isEmpty());
        valid = valid && message.isEmpty();
    }
    if (!valid) {
        return;
    }
    const PosAdvancedFilters d = draft();
    // The order is checked only when both bounds are set. A minimum of 10 with a maximum of 5 is
    // refused, 5 with 5 passes, and a single bound has nothing to be compared with.
    if (d.minPrice && d.maxPrice && *d.minPrice > *d.maxPrice) {
        const AppLocalizations& l10n = localizationsOf(this);
        // The warning callback may be empty. The sheet stays open with the entries kept in either
        // case, because the return does not depend on the callback.
        if (warn_) {
            warn_(l10n.posCorePosInvalidPriceRange(),
                  l10n.posCorePosMinimumPriceCannotBeGreaterThanMaximumPrice());
        }
        return;
    }
    // Must be stored before accept(), since code that reacts to the end of the dialog may read
    // result() at once.
    result_ = d;
    accept();
}

// Goes back to the defaults, not to the filters the sheet was opened with. It neither closes the
// sheet nor touches result_, so the cleared filters count only after Apply.
void PosAdvancedFilterSheet::reset() {
    stockChips_->button(static_cast<int>(PosProductStockFilter::all))->setChecked(true);
    sort_->setCurrentIndex(0);
    sourceType_->setCurrentIndex(0);
    taxProfile_->setCurrentIndex(0);
    customizable_->setChecked(false);
    sellable_->setChecked(false);
    includeInactive_->setChecked(false);
    minPrice_->clear();
    maxPrice_->clear();
    // Needed although most changes above already refresh through their signals: if only the stock
    // chip differed from the default, none of those signals would fire.
    refreshSummary();
}

}  // namespace nelvo
